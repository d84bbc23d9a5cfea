#include "webupdate/entry_name.h"

#include "webupdate/package_format.h"

#include <vector>

namespace zendrik::update {
namespace {

// Expects a code point up to 0x10FFFF that is no surrogate, which toUtf8 ensures. U+00E9, for
// example, becomes C3 A9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8; nothing when a surrogate is unpaired (unless lenient).
std::optional<std::string> toUtf8(const std::u16string& name, bool lenient)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // low half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (!lenient)
                return std::nullopt;
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

}  // namespace

std::optional<std::string> safeEntryPath(const std::u16string& name)
{
    const std::optional<std::string> text = toUtf8(name, false);
    if (!text || text->empty())
        return std::nullopt;
    // Searching bytes is enough here, since UTF-8 never uses ASCII values inside a longer
    // sequence.
    if (text->find('\0') != std::string::npos || text->find(':') != std::string::npos)
        return std::nullopt;
    if (isSeparator(text->front()) || isSeparator(text->back()))
        return std::nullopt;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = start;
        while (end < text->size() && !isSeparator((*text)[end]))
            ++end;
        const std::string part = text->substr(start, end - start);
        // Resolving on a stack turns "a\b/../c.txt" into "a/c.txt", while "a/../../c" fails at the
        // second ".." because nothing is left to remove.
        if (part == "..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (part.ends_with(BackupSuffix)) {
            return std::nullopt;  // it would take the place of a replaced file's backup
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Names such as "." or "a/.." resolve to the destination folder itself, not to a file in it.
    if (parts.empty())
        return std::nullopt;
    std::string path;
    for (const std::string& part : parts)
        path += (path.empty() ? "" : "/") + part;
    return path;
}

std::string entryNameText(const std::u16string& name)
{
    // Lenient conversion has no path that returns nullopt, so the dereference always finds a
    // value.
    return *toUtf8(name, true);
}

}  // namespace zendrik::update
