// Path bytes shown to a person: odd bytes visible, nothing that steers the terminal.

#include "base/text/display_text.h"
#include "base/text/utf8.h"

#include <gtest/gtest.h>

namespace zendrik {
namespace {

TEST(DisplayText, ControlAndInvalidBytesBecomeVisible)
{
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"}, {"bad\xFF", "bad\\xFF"},        {"new\nline\r", "new\\x0Aline\\x0D"},
        {"\x1B[31mred", "\\x1B[31mred"},        {"c1\xC2\x9B", "c1\\xC2\\x9B"},  // the one-character escape introducer
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(DisplayName(bytes), shown);
        EXPECT_EQ(DisplayLength(bytes), CodePointCount(shown)) << shown;
    }
}

TEST(DisplayText, KeepTailCutsFromTheFront)
{
    EXPECT_EQ(KeepTail("short", 10), "short");
    EXPECT_EQ(KeepTail("a_rather_long_name.jpg", 12), "..._name.jpg");
    EXPECT_EQ(DisplayCells(KeepTail("a_rather_long_name.jpg", 12)), 12u);
    EXPECT_EQ(KeepTail("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(KeepTail("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4), "...\xC3\xA9");  // never cuts a character
    EXPECT_EQ(KeepTail("abcdef", 2), "..");
}

}  // namespace
}  // namespace zendrik
