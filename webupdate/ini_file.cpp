/*
 * Parses INI text into an ordered list of sections with ordered entries, and turns that list back
 * into text. Parsing is lenient: comments and lines that fit nowhere are skipped, so they are
 * absent from text written later. Values are percent-encoded on output, which makes a decoded
 * reading return the same bytes; section and key names go out unchanged. Searches run linearly
 * through the lists, which suits small files.
 */
#include "webupdate/ini_file.h"

#include "webupdate/text_util.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace zendrik::update {
namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // The form with both end iterators also compares the lengths, so a mere prefix does not match.
    // The characters are unsigned because tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string encode(const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // parse trims values, so blanks at the edges must be escaped while inner ones may stay: "
        // a b" is written as "%20a b".
        const bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == value.size());
        // '%' is escaped as well, or a literal "%41" would come back as "A". Bytes from 0x80 up
        // pass unchanged, so UTF-8 text stays readable.
        if (c < 0x20 || c == 0x7f || c == '%' || edgeBlank) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string decode(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A '%' without two hexadecimal digits after it is kept as it is, so "100%" stays "100%".
        if (value[i] == '%' && i + 2 < value.size() && std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(value.substr(i + 1, 2)), nullptr, 16));
            // Together with the loop's own step this passes the whole escape, and decoded output
            // is not scanned again: "%2541" becomes "%41", not "A".
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

std::optional<IniFile> IniFile::load(const std::filesystem::path& file, Values values)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // Read into one buffer of the file's size and parsed where it lies.
    std::string text(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return std::nullopt;
    // The file may have shrunk since its size was taken; only the bytes really read are parsed.
    text.resize(static_cast<size_t>(in.gcount()));
    return parse(text, values);
}

IniFile IniFile::parse(std::string_view text, Values values)
{
    IniFile ini;
    Section* current = nullptr;
    for (size_t start = 0; start < text.size();) {
        // A last line without a line break ends at the end of the text, since npos is cut down to
        // the size.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmedView(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        // A lone "[" fails the second test, so the line has at least two characters and size() - 2
        // cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = trimmedView(line.substr(1, line.size() - 2));
            // A section that appears again continues the first one of that name, so its entries
            // are merged there.
            auto it = std::find_if(ini.sections_.begin(), ini.sections_.end(),
                                   [&](const Section& s) { return sameName(s.name, name); });
            if (it == ini.sections_.end())
                it = ini.sections_.insert(ini.sections_.end(), Section{std::string(name), {}});
            // Inserting may move the sections in memory; the pointer is taken anew after each
            // header, so it does not outlive such a move.
            current = &*it;
            continue;
        }
        // Only the first '=' separates: "a=b=c" gives the key "a" and the value "b=c". Entries
        // before the first section header are dropped.
        const auto eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        const std::string_view key = trimmedView(line.substr(0, eq));
        auto& entries = current->entries;
        const std::string_view raw = trimmedView(line.substr(eq + 1));
        std::string value = values == Values::Decoded ? decode(raw) : std::string(raw);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return sameName(e.first, key); });
        if (it == entries.end())
            entries.emplace_back(std::string(key), std::move(value));
        else
            it->second = std::move(value);  // the first occurrence keeps its place, the last one its value
    }
    return ini;
}

std::string IniFile::text() const
{
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\n";
        for (const auto& [key, value] : s.entries)
            out += key + "=" + encode(value) + "\n";
        out += "\n";
    }
    return out;
}

bool IniFile::save(const std::filesystem::path& file) const
{
    // The temporary file lies beside the target, so the rename stays within one file system.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << text();
        // Closing first flushes the buffer, so that the check below also sees a write that fails
        // only then.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec)
        std::filesystem::remove(temp, ec);
    return !ec;
}

// The pointer holds only until sections_ is next changed.
const IniFile::Section* IniFile::find(const std::string& section) const
{
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const Section& s) { return sameName(s.name, section); });
    return it == sections_.end() ? nullptr : &*it;
}

// The fallback stands in for a missing section or key only; a value stored as empty is returned
// empty.
std::string IniFile::value(const std::string& section, const std::string& key, const std::string& fallback) const
{
    if (const Section* s = find(section))
        for (const auto& [k, v] : s->entries)
            if (sameName(k, key))
                return v;
    return fallback;
}

// Returns a copy. A missing section and one without entries both give an empty list.
IniFile::Entries IniFile::entries(const std::string& section) const
{
    const Section* s = find(section);
    return s ? s->entries : Entries{};
}

// Creates the section or key at the end of its list if needed. An existing name keeps its place
// and its first spelling; only the value changes.
void IniFile::setValue(const std::string& section, const std::string& key, const std::string& value)
{
    auto sec = std::find_if(sections_.begin(), sections_.end(),
                            [&](const Section& s) { return sameName(s.name, section); });
    if (sec == sections_.end())
        sec = sections_.insert(sections_.end(), Section{section, {}});
    auto& entries = sec->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return sameName(e.first, key); });
    if (it == entries.end())
        entries.emplace_back(key, value);
    else
        it->second = value;
}

}  // namespace zendrik::update
