/*
 * Turns raw path bytes into printable text, and measures or shortens such text for a terminal. The
 * scans step through the bytes with DecodeUtf8 and go one byte on when it returns 0, so malformed
 * input cannot stall them. DisplayName and DisplayLength must escape the same bytes, or the count
 * no longer matches the text.
 */
#include "base/text/display_text.h"

#include "base/text/utf8.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

namespace zendrik {

namespace {

bool IsControl(char32_t cp)
{
    // The upper range arrives as two valid UTF-8 bytes: U+0085 is C2 85, which DisplayName writes
    // as \xC2\x85 and DisplayLength counts as 8.
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

size_t Cells(char32_t cp)
{
    const int w = wcwidth(static_cast<wchar_t>(cp));
    // wcwidth returns -1 for a character the current locale cannot print; that counts as one
    // column, while a combining mark may take 0.
    return w < 0 ? 1 : size_t(w);
}

}  // namespace

std::string DisplayName(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0 || IsControl(cp)) {
            for (size_t k = 0; k < (len ? len : 1); ++k) {
                const auto b = static_cast<unsigned char>(bytes[i + k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            }
            i += len ? len : 1;
            continue;
        }
        out.append(bytes.substr(i, len));
        i += len;
    }
    return out;
}

size_t DisplayLength(std::string_view bytes)
{
    static constexpr size_t kEscape = 4;  // \xFF
    size_t length = 0;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(bytes, i, cp);
        length += len == 0 ? kEscape : IsControl(cp) ? kEscape * len : 1;
        i += len ? len : 1;
    }
    return length;
}

size_t DisplayCells(std::string_view text)
{
    size_t cells = 0;
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = DecodeUtf8(text, i, cp);
        cells += len ? Cells(cp) : 1;
        i += len ? len : 1;
    }
    return cells;
}

std::string KeepTail(std::string_view text, size_t cells)
{
    if (DisplayCells(text) <= cells)
        return std::string(text);
    static constexpr std::string_view kCut = "...";
    // With three columns or fewer no text fits beside the dots: 2 cells give "..".
    if (cells <= kCut.size())
        return std::string(kCut.substr(0, cells));
    // Start positions of the characters, to walk back from the end.
    std::vector<size_t> starts;
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        const size_t len = DecodeUtf8(text, i, cp);
        i += len ? len : 1;
    }
    size_t used = kCut.size();
    size_t from = text.size();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        // from is the start of the character taken before, so ch is exactly one character.
        // "abcdefgh" in 6 cells: used starts at 3, h, g and f bring it to 6, and the result is
        // "...fgh".
        const std::string_view ch = text.substr(*it, from - *it);
        const size_t w = DisplayCells(ch);
        if (used + w > cells)
            break;
        used += w;
        from = *it;
    }
    return std::string(kCut) + std::string(text.substr(from));
}

}  // namespace zendrik
