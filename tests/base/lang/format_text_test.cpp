/*
 * Two tables drive formatText: formats with the text each has to give, and formats it has to
 * refuse. GoogleTest runs the body of a TEST_P once per table row, so a new case is a new row and
 * needs no new code. Refusal means a FormatError whose message quotes the format. The last test
 * takes FormatArg alone, whose constructor turns down a number too large for it.
 */
#include "base/lang/format_text.h"
#include "base/lang/lang_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using zendrik::lang::FormatArg;
using zendrik::lang::FormatError;
using zendrik::lang::formatText;

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

class FormatTextCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextCases, FormatsAsTheTextsExpect)
{
    const auto& c = GetParam();
    EXPECT_EQ(formatText(c.format, c.args), c.expected) << c.format;
}

// Precision pads numbers with zeros and does not count the sign, so -12 under %.4d gives -0012; it
// never cuts digits, so 123 under %2.2d stays whole. For texts, precision cuts and width pads by
// characters, not bytes: two umlauts under %4s get two blanks although they fill four bytes in
// UTF-8. An index moves the position for what follows: "%1:s %s" takes argument 1, then 2, giving
// "b c". A star takes its number from the arguments, ahead of the value.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, FormatTextCases,
    ::testing::Values(FormatCase{"Copying Files: %d of %d", {3, 10}, "Copying Files: 3 of 10"},
                      FormatCase{"Exit %s", {"Zendrik"}, "Exit Zendrik"},
                      FormatCase{"no specifiers", {}, "no specifiers"}, FormatCase{"100%% done", {}, "100% done"},
                      FormatCase{"%2.2d:%2.2d", {5, 7}, "05:07"}, FormatCase{"%2.2d", {123}, "123"},
                      FormatCase{"[%5d]", {42}, "[   42]"}, FormatCase{"[%-5d]", {42}, "[42   ]"},
                      FormatCase{"[%.4d]", {-12}, "[-0012]"},
                      FormatCase{"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
                      FormatCase{"%u", {-1}, "18446744073709551615"}, FormatCase{"%x / %.4X", {255, 26}, "FF / 001A"},
                      FormatCase{"[%6s][%-6s]", {"ab", "cd"}, "[    ab][cd    ]"},
                      FormatCase{"[%.2s]", {"Größe"}, "[Gr]"}, FormatCase{"[%4s]", {"öä"}, "[  öä]"},
                      FormatCase{"%1:s %0:s", {"world", "hello"}, "hello world"},
                      FormatCase{"%1:s %s", {"a", "b", "c"}, "b c"}, FormatCase{"[%*d]", {4, 7}, "[   7]"},
                      FormatCase{"[%.*d]", {3, 7}, "[007]"}, FormatCase{"%D items", {2}, "2 items"},
                      FormatCase{"%s", {"extra arguments are left alone"}, "extra arguments are left alone"},
                      FormatCase{"%d", {std::uint64_t{7}}, "7"}));

struct BadCase {
    const char* format;
    std::vector<FormatArg> args;
};

class FormatTextErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FormatTextErrors, RaisesInsteadOfReadingPastTheArguments)
{
    const auto& c = GetParam();
    // EXPECT_THROW would see only the type; catching by hand lets the message be compared too.
    // FAIL leaves the test when nothing was thrown.
    try {
        formatText(c.format, c.args);
        FAIL() << "no error for " << c.format;
    } catch (const FormatError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("Format '") + c.format + "' invalid or incompatible with argument");
    }
}

// The last row's width has twenty digits, more than 64 bits hold, so reading the digits must not
// wrap round to a small width. A huge precision is refused for texts too, although there it could
// only shorten.
INSTANTIATE_TEST_SUITE_P(Mismatches, FormatTextErrors,
                         ::testing::Values(BadCase{"%d", {"text"}},      // text where a number belongs
                                           BadCase{"%s", {5}},           // number where a text belongs
                                           BadCase{"%d of %d", {3}},     // too few arguments
                                           BadCase{"%s", {}},            // none at all
                                           BadCase{"50%", {1}},          // a lone percent sign at the end
                                           BadCase{"%f", {1}},           // no floating-point arguments exist
                                           BadCase{"%n", {1}},           // nor pointers to write through
                                           BadCase{"%q", {1}},           // unknown type
                                           BadCase{"%5:s", {"a"}},       // index past the arguments
                                           BadCase{"%*d", {"wide", 1}},  // a width must be a number
                                           BadCase{"%*d", {-3, 1}},      // and not negative
                                           BadCase{"%99999d", {1}},      // nor absurdly large
                                           BadCase{"%.99999s", {"x"}}, BadCase{"%99999999999999999999d", {1}}));

// The largest unsigned value lies above the signed maximum of 2^63-1, and the constructor throws
// before any formatting starts. An unsigned 7 fits and is accepted in the first table.
TEST(FormatArgTest, RefusesIntegersBeyondSixtyFourBits)
{
    EXPECT_THROW(FormatArg(std::numeric_limits<std::uint64_t>::max()), std::out_of_range);
}

}  // namespace
