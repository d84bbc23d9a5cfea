// The one UTF-8 reader that paths, display texts and language files share.

#include "base/text/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace zendrik {
namespace {

struct Utf8Case {
    std::string_view bytes;
    bool valid;
    size_t characters;  // only for valid text
};

TEST(Utf8, ValidityAndCharacterCount)
{
    const Utf8Case cases[] = {
        {"", true, 0},
        {"plain.txt", true, 9},
        {"caf\xC3\xA9", true, 4},
        {"\xE2\x82\xAC", true, 1},      // three bytes
        {"\xF0\x9F\x98\x80", true, 1},  // four bytes
        {"\xF4\x8F\xBF\xBF", true, 1},  // U+10FFFF, the last one
        {"bad\xFF", false, 0},
        {"\x80", false, 0},                  // a lone continuation byte
        {"\xC3", false, 0},                  // cut short
        {"\xE2\x82", false, 0},              // cut short
        {"\xC3(", false, 0},                 // no continuation byte
        {"\xC0\xAF", false, 0},              // overlong '/'
        {"\xE0\x80\xAF", false, 0},          // overlong '/'
        {"\xED\xA0\x80", false, 0},          // a surrogate
        {"\xF4\x90\x80\x80", false, 0},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", false, 0},  // five-byte forms are gone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
        if (c.valid) {
            EXPECT_EQ(CodePointCount(c.bytes), c.characters) << c.bytes;
        }
    }
}

TEST(Utf8, DecodeGivesTheCodePointAndItsLength)
{
    const struct {
        std::string_view bytes;
        size_t at;
        size_t length;
        char32_t cp;
    } cases[] = {
        {"a", 0, 1, U'a'},
        {"x\xC3\xA9", 1, 2, U'\u00E9'},
        {"\xE2\x82\xAC", 0, 3, U'\u20AC'},
        {"\xF0\x9F\x98\x80", 0, 4, U'\U0001F600'},
        {"\xC0\xAF", 0, 0, 0},
    };
    for (const auto& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, c.at, cp), c.length) << c.bytes;
        if (c.length != 0) {
            EXPECT_EQ(cp, c.cp) << c.bytes;
        }
    }
}

TEST(Utf8, PrefixCountsCharactersNotBytes)
{
    const struct {
        std::string_view text;
        size_t count;
        std::string_view prefix;
    } cases[] = {
        {"abc", 2, "ab"},
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        {"ab", 5, "ab"},
        {"ab", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePointPrefix(c.text, c.count), c.prefix) << c.text;
}

}  // namespace
}  // namespace zendrik
