/*
 * These tests look up built-in constants through LangConst and LangConstFmt; none switches the
 * language, so the English texts are expected.
 */
#include "base/lang/lang_const.h"
#include "base/lang/lang_error.h"

#include <gtest/gtest.h>

using namespace zendrik::lang;

namespace {

TEST(LangConstTest, NamesCompareWithoutRegardToCase)
{
    EXPECT_EQ(LangConst("const_filename"), "File Name");
    EXPECT_EQ(LangConst("CONST_FILENAME"), LangConst("CONST_FileName"));
}

TEST(LangConstTest, TheTextIsWhatCallersShowNotTheName)
{
    // This constant's text differs plainly from its name, so an answer derived from the name would
    // show.
    EXPECT_EQ(LangConst("CONST_OPEN"), "Delete");
}

TEST(LangConstTest, FormatsWithItsArguments)
{
    EXPECT_EQ(LangConstFmt("CONST_Copying_x_of_y_Files", {3, 10}), "Copying Files: 3 of 10");
    EXPECT_EQ(LangConstFmt("CONST_CopyRight_YearFrom_YearTo_Company", {2009, 2024, "Quorval"}),
              "Copyright \u00A9 2009-2024 Quorval. All rights reserved.");
    // The text "3" is not converted for %d, even though it looks like a number.
    EXPECT_THROW(LangConstFmt("CONST_Copying_x_of_y_Files", {"3", 10}), FormatError);
}

TEST(LangConstTest, AnUnknownNameRaisesWithThatName)
{
    // Caught by hand so that the message can be checked for the name as the caller spelled it.
    try {
        LangConst("CONST_DoesNotExistAnywhere");
        FAIL() << "an unknown constant gave a text";
    } catch (const LangError& error) {
        EXPECT_STREQ(error.what(), "Constant \"CONST_DoesNotExistAnywhere\" not found");
    }
    EXPECT_THROW(LangConstFmt("CONST_Nope", {1}), LangError);
}

}  // namespace
