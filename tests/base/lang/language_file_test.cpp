#include "base/lang/lang_error.h"
#include "base/lang/language_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

using namespace zendrik::lang;
using zendrik::test::TempFolder;

namespace {

TEST(LanguageFileTest, ReadsParametersConstantsAndWindowSections)
{
    const auto file = parseLanguageFile("\xEF\xBB\xBF; a comment\r\n"
                                        "  LANGID = 1031  \r\n"
                                        "AUTHOR=someone\r\n"
                                        "\r\n"
                                        "[$Constants]\r\n"
                                        "CONST_FileName=Dateiname\r\n"
                                        "const_files = Dateien\r\n"
                                        "[ MainWindow ]\r\n"
                                        "00000001=&Neue Suche\r\n"
                                        "00000012=Zeile 1\\nZeile 2\r\n"
                                        "[mainwindow]\r\n"
                                        "00000002=Optionen");
    EXPECT_EQ(file.languageId, 1031);
    EXPECT_EQ(file.constants.at("const_filename"), "Dateiname");
    EXPECT_EQ(file.constants.at("const_files"), "Dateien");
    const auto& window = file.windows.at("mainwindow");
    EXPECT_EQ(window.at(1), "&Neue Suche");
    EXPECT_EQ(window.at(12), "Zeile 1\nZeile 2");
    EXPECT_EQ(window.at(2), "Optionen");
}

TEST(LanguageFileTest, LaterEntriesReplaceEarlierOnes)
{
    const auto file = parseLanguageFile("[$CONSTANTS]\nCONST_A=one\nconst_a=two\n");
    EXPECT_EQ(file.constants.at("const_a"), "two");
}

struct EscapeCase {
    const char* written;
    std::string meant;
};

class EscapeCases : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeCases, DecodeAndEncodeAreInverse)
{
    const auto& c = GetParam();
    EXPECT_EQ(decodeEscapes(c.written), c.meant);
    EXPECT_EQ(encodeEscapes(c.meant), c.written);
}

INSTANTIATE_TEST_SUITE_P(Escapes, EscapeCases,
                         ::testing::Values(EscapeCase{"plain", "plain"}, EscapeCase{"a\\tb", "a\tb"},
                                           EscapeCase{"line\\nbreak", "line\nbreak"},
                                           EscapeCase{"C:\\\\Temp", "C:\\Temp"}, EscapeCase{"cr\\13lf", "cr\rlf"},
                                           EscapeCase{"\\07bell", "\abell"}, EscapeCase{"\\32padded\\32", " padded "},
                                           EscapeCase{"in between", "in between"}));

TEST(LanguageFileTest, TwoDigitsAfterABackslashAreOneCharacter)
{
    EXPECT_EQ(decodeEscapes("\\321"), " 1");
}

struct BrokenCase {
    std::string text;
    int line;
    std::string reason;
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, ReportTheLineAndWhatIsWrong)
{
    const auto& c = GetParam();
    try {
        parseLanguageFile(c.text);
        FAIL() << "no error for: " << c.text;
    } catch (const LangError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Loading translations failed.\r\nLine " + std::to_string(c.line) + ": " + c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenFiles,
    ::testing::Values(BrokenCase{"LANGID=1031\njust words", 2, "\"=\" expected in \"just words\""},
                      BrokenCase{"LANGID=1031\n\n; note\n[$CONSTANTS]\nCONST_A=ok\nbroken", 6,
                                 "\"=\" expected in \"broken\""},
                      BrokenCase{"[$CONSTANTS]\n=no name", 2, "a name is missing before \"=\""},
                      BrokenCase{"[]\n", 1, "the section has no name"},
                      BrokenCase{"[Main]\n00000000=zero", 2, "property number must be greater than 0"},
                      BrokenCase{"[Main]\n-0000001=negative", 2, "property number must be greater than 0"},
                      BrokenCase{"[Main]\nCaption=named", 2, "\"Caption\" is not a property number"},
                      BrokenCase{"[Main]\n99999999999=too big", 2, "\"99999999999\" is not a property number"},
                      BrokenCase{"[$CONSTANTS]\nCONST_A=bad \\q escape", 2, "unknown escape sequence \"\\q\""},
                      BrokenCase{"[$CONSTANTS]\nCONST_A=one digit \\1", 2, "unknown escape sequence \"\\1\""},
                      BrokenCase{"[$CONSTANTS]\nCONST_A=ends in \\", 2, "a backslash ends the text"},
                      BrokenCase{"[$CONSTANTS]\nCONST_A=Gr\xF6\xDF"
                                 "e",
                                 2, "the line is not UTF-8 text"}));

struct IdCase {
    const char* text;
    std::optional<LangId> id;
};

class LanguageIdOfFile : public ::testing::TestWithParam<IdCase> {};

TEST_P(LanguageIdOfFile, IsReadFromTheParametersOnly)
{
    TempFolder folder;
    EXPECT_EQ(readLanguageFileId(folder.write("x.lng", GetParam().text)), GetParam().id) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Parameters, LanguageIdOfFile,
                         ::testing::Values(IdCase{"LANGID=1031", 1031},
                                           IdCase{"; German\nlangid = 1036\n[$CONSTANTS]\nbroken line", 1036},
                                           IdCase{"AUTHOR=x", std::nullopt}, IdCase{"LANGID=0", std::nullopt},
                                           IdCase{"LANGID=German", std::nullopt}, IdCase{"LANGID=0x0407", std::nullopt},
                                           IdCase{"LANGID=-1031", std::nullopt}, IdCase{"LANGID=70000", std::nullopt},
                                           IdCase{"[$CONSTANTS]\nLANGID=1031", std::nullopt}));

TEST(LanguageFileTest, AMissingFileHasNoIdentifierAndCannotBeLoaded)
{
    TempFolder folder;
    EXPECT_EQ(readLanguageFileId(folder.path() / "gone.lng"), std::nullopt);
    EXPECT_THROW(readLanguageFile(folder.path() / "gone.lng"), LangError);
}

}  // namespace
