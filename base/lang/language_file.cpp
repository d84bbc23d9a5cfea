/*
 * Turns the bytes of a language file into lookup tables and converts texts to and from their
 * escaped form. A file is read whole and walked line by line, and each line is sorted into
 * parameters, constants or a window's texts according to the section last seen. The helpers hand
 * out views into the text being parsed, so that text must outlive them; the result holds its own
 * folded names and decoded values. A runtime error raised for a line ends the parse and gains the
 * line number, and then the path when a file was read.
 */
#include "base/lang/language_file.h"

#include "base/lang/format_text.h"
#include "base/lang/lang_error.h"
#include "base/text/utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>

namespace zendrik::lang {
namespace {

// The carriage return is among the blanks, so files with Windows line ends parse like those with
// plain line feeds.
constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Calls visit(lineNumber, trimmedLine) for every line that is neither empty nor a comment.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit)
{
    // Left in place, the mark would stick to the first line and hide a "[", ";" or parameter name
    // there.
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Skipped lines count too, so the reported number is the one an editor shows.
        ++number;
        if (line.empty() || line.front() == ';')
            continue;
        if (!visit(number, line))
            break;
    }
}

std::optional<std::string_view> sectionName(std::string_view line)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return trim(line.substr(1, line.size() - 2));
}

struct Entry {
    std::string_view name;
    std::string_view value;
};

std::optional<Entry> splitEntry(std::string_view line)
{
    // Only the first "=" divides, so "CONST_A=x=y" gives the value "x=y".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LangError("Loading translations failed.\r\nThe file cannot be read.");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Carries only the reason; the handler in parseLanguageFile puts the line number in front.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int propertyNumber(std::string_view name)
{
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The number must use up the whole name: "00000001" gives 1, while "12a" stops early and a
    // number too large for int sets ec.
    if (name.empty() || ec != std::errc() || end != name.data() + name.size())
        throw LineError("\"" + std::string(name) + "\" is not a property number");
    if (number <= 0)
        throw LineError("property number must be greater than 0");
    return number;
}

}  // namespace

std::string foldCase(std::string_view name)
{
    std::string folded(name);
    // std::tolower is undefined for most negative values, so each byte goes in as unsigned char.
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

std::optional<LangId> parseLanguageId(std::string_view text)
{
    text = trim(text);
    LangId id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || id < 1 || id > 0xFFFF)
        return std::nullopt;
    return id;
}

std::string decodeEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            throw LangError("a backslash ends the text");
        const char next = text[i + 1];
        const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        if (next == 't' || next == 'n' || next == '\\') {
            out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
            ++i;
        } else if (isDigit(next) && i + 2 < text.size() && isDigit(text[i + 2])) {
            // "\32" gives 3 * 10 + 2 = 32, a blank; two digits reach no further than 99.
            out += static_cast<char>((next - '0') * 10 + (text[i + 2] - '0'));
            i += 2;
        } else {
            throw LangError("unknown escape sequence \"\\" + std::string(1, next) + "\"");
        }
    }
    return out;
}

std::string encodeEscapes(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only blanks at the ends need a code; those inside survive the trimming when the text is
        // read back.
        const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == text.size());
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c < 32 || edgeBlank)
            out += formatText("\\%.2d", {static_cast<int>(c)});
        else
            out += static_cast<char>(c);
    }
    return out;
}

LanguageFile parseLanguageFile(std::string_view text)
{
    LanguageFile file;
    enum class Part { parameters, constants, window } part = Part::parameters;
    // Set exactly while a window's section is open, so the window case below can dereference it.
    std::map<int, std::string>* window = nullptr;
    forEachLine(text, [&](int number, std::string_view line) {
        try {
            // Tested line by line so that the error can name the line; comments never get here and
            // may hold other bytes.
            if (!IsValidUtf8(line))
                throw LineError("the line is not UTF-8 text");
            if (const auto section = sectionName(line)) {
                if (section->empty())
                    throw LineError("the section has no name");
                auto name = foldCase(*section);
                part = name == "$constants" ? Part::constants : Part::window;
                // A section that appears twice goes on filling the same map, and a repeated number
                // takes the later text.
                window = part == Part::window ? &file.windows[name] : nullptr;
                return true;
            }
            const auto entry = splitEntry(line);
            if (!entry)
                throw LineError("\"=\" expected in \"" + std::string(line) + "\"");
            if (entry->name.empty())
                throw LineError("a name is missing before \"=\"");
            switch (part) {
            case Part::parameters:
                if (foldCase(entry->name) == "langid")
                    file.languageId = parseLanguageId(entry->value).value_or(0);
                break;
            case Part::constants:
                file.constants[foldCase(entry->name)] = decodeEscapes(entry->value);
                break;
            case Part::window:
                (*window)[propertyNumber(entry->name)] = decodeEscapes(entry->value);
                break;
            }
            return true;
        } catch (const std::runtime_error& error) {
            // The reason is passed as an argument, so percent signs in it are not read as
            // specifiers. Catching runtime_error takes in both LineError and the LangError of
            // decodeEscapes.
            throw LangError(formatText("Loading translations failed.\r\nLine %d: %s", {number, error.what()}));
        }
    });
    return file;
}

LanguageFile readLanguageFile(const std::filesystem::path& file)
{
    try {
        return parseLanguageFile(readAll(file));
    } catch (const LangError& error) {
        throw LanguageFileError(file, error.what());
    }
}

std::optional<LangId> readLanguageFileId(const std::filesystem::path& file)
{
    std::string text;
    try {
        text = readAll(file);
    } catch (const LangError&) {
        return std::nullopt;
    }
    std::optional<LangId> id;
    forEachLine(text, [&](int, std::string_view line) {
        if (sectionName(line))
            return false;
        // A later LANGID replaces an earlier one, even with nothing when it is invalid, which
        // matches parseLanguageFile.
        if (const auto entry = splitEntry(line); entry && foldCase(entry->name) == "langid")
            id = parseLanguageId(entry->value);
        return true;
    });
    return id;
}

}  // namespace zendrik::lang
