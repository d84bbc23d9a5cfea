/*
 * Decodes UTF-8 one sequence at a time with full checks, and counts or cuts text by characters.
 * IsValidUtf8 runs the decoder over the whole text, while CodePointCount and CodePointPrefix only
 * skip continuation bytes and so rely on valid input.
 */
#include "base/text/utf8.h"

#include <algorithm>
#include <iterator>

namespace zendrik {

namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    // The lead byte is read without a bounds check, so i must be below text.size().
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // Lead byte pattern, its payload bits, the sequence length and the smallest code point it may
    // carry (anything below is an overlong form).
    struct Lead {
        unsigned char mask, pattern, payload;
        size_t len;
        char32_t min;
    };
    static constexpr Lead kLeads[] = {
        {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
    const Lead* kind = std::find_if(std::begin(kLeads), std::end(kLeads),
                                    [&](const Lead& l) { return (lead & l.mask) == l.pattern; });
    // Continuation bytes (80 to BF) and F8 to FF match no row, so they cannot start a sequence.
    if (kind == std::end(kLeads))
        return 0;
    const size_t len = kind->len;
    const char32_t min = kind->min;
    cp = lead & kind->payload;
    // Must come before the loop, which reads up to len - 1 bytes past i. cp is already written
    // here, so it means nothing when 0 is returned.
    if (i + len > text.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80)
            return 0;
        // E2 82 AC: the lead leaves 0x2, then 0x82, then 0x20AC.
        cp = cp << 6 | (b(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool IsValidUtf8(std::string_view text)
{
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

size_t CodePointCount(std::string_view text)
{
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string_view CodePointPrefix(std::string_view text, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // seen goes up only at a character's first byte, so the cut never splits one: "aéb" with
        // count 2 is cut at byte 3.
        if (!IsContinuation(text[i]) && seen++ == count)
            return text.substr(0, i);
    }
    return text;
}

}  // namespace zendrik
