/*
 * Checks, counts and cuts UTF-8 by looking at the bytes' leading bits. Only isValidUtf8 tests the
 * text; the other two rely on each character having exactly one byte that is not a continuation.
 */
#include "utf8.h"

namespace zendrik::lang {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(byte))
                return false;
            // Each continuation byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which
            // is U+20AC.
            value = (value << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 80 has length 2 and value 0, below 0x80, so it is
        // refused.
        if (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

std::size_t codePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

std::string_view codePointPrefix(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // seen rises only at the start of a character, so the cut never splits one. For "äbc" and
        // 2 it stops at byte 3, before the "c".
        if (!isContinuation(static_cast<unsigned char>(text[i])) && seen++ == count)
            return text.substr(0, i);
    }
    return text;
}

}  // namespace zendrik::lang
