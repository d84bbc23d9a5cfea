/*
 * Checks wildcardMatch against a table of masks and texts, one test for each row. The rows require
 * that a mask covers the whole text, that letter case is ignored, that a star takes any run of
 * characters including an empty one, and that a question mark takes exactly one.
 */
#include "base/lang/wildcard.h"

#include <gtest/gtest.h>

using zendrik::lang::wildcardMatch;

namespace {

struct MaskCase {
    const char* mask;
    const char* text;
    bool matches;
};

class WildcardCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(WildcardCases, MatchesLikeAFileMask)
{
    const auto& c = GetParam();
    EXPECT_EQ(wildcardMatch(c.mask, c.text), c.matches) << c.mask << " / " << c.text;
}

// For "*a*b*c" against "xxaxxbxxbc" the third star has to take "xxb" or the like before the final
// c.
INSTANTIATE_TEST_SUITE_P(
    Masks, WildcardCases,
    ::testing::Values(MaskCase{"*.lng", "german.lng", true}, MaskCase{"*.lng", "GERMAN.LNG", true},
                      MaskCase{"*.lng", "german.lng.bak", false}, MaskCase{"*.lng", ".lng", true},
                      MaskCase{"*.lng", "german.ln", false}, MaskCase{"*.storage*", "FormStorage1.StoredValues", false},
                      MaskCase{"*.storage*", "main.storageName", true},
                      MaskCase{"ts*.caption", "tsWelcome.Caption", true},
                      MaskCase{"ts*.caption", "btnSettings.caption", false},
                      MaskCase{"*Font.Name", "Label1.Font.Name", true}, MaskCase{"*GUID*", "Main.AppGuid", true},
                      MaskCase{"label4.*", "Label4.text", true}, MaskCase{"label4.*", "Label45.text", false},
                      MaskCase{"?.txt", "a.txt", true}, MaskCase{"?.txt", ".txt", false},
                      MaskCase{"*a*b*c", "xxaxxbxxbc", true}, MaskCase{"", "", true}, MaskCase{"", "x", false}));

}  // namespace
