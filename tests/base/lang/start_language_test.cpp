/*
 * Runs a table of start situations through chooseStartLanguage and compares the three parts of its
 * answer: the language identifier, its position in the list of available languages and the
 * identifier to store, if there is one. The rows pin down an order of precedence: a stored
 * identifier comes first, then an installer text that names German, then the system language. Each
 * row is a test of its own and shares no state with the others.
 */
#include "base/lang/start_language.h"

#include <gtest/gtest.h>

using namespace zendrik::lang;

namespace {

constexpr LangId kEnglish = 1033, kGerman = 1031, kFrench = 1036;

// The order of available matters, because the expected listIndex counts positions in it from 0.
// The situation text is printed only when a comparison fails, so it has to identify the row by
// itself.
struct StartCase {
    const char* situation;
    std::vector<LangId> available;
    const char* setupLang;
    int stored;
    LangId system;
    StartLanguage expected;
};

class StartLanguageCases : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartLanguageCases, ChoosesTheLanguageToShow)
{
    const auto& c = GetParam();
    const auto start = chooseStartLanguage(c.available, c.setupLang, c.stored, c.system);
    EXPECT_EQ(start.languageId, c.expected.languageId) << c.situation;
    EXPECT_EQ(start.listIndex, c.expected.listIndex) << c.situation;
    EXPECT_EQ(start.store, c.expected.store) << c.situation;
}

// In the first row German stands at position 2, so the installer's text gives {1031, 2, 1031} even
// though the system is French. A language without an entry keeps its identifier but gets position
// 0: French with {English, German} gives {1036, 0}, so the two values need not name the same
// language. Only the rows decided by the installer's text expect something to store.
INSTANTIATE_TEST_SUITE_P(
    FirstStartAndLater, StartLanguageCases,
    ::testing::Values(
        StartCase{"German installation with a German file",
                  {kEnglish, kFrench, kGerman},
                  "German",
                  kNoLanguageChosen,
                  kFrench,
                  {kGerman, 2, kGerman}},
        StartCase{"the installer's text in any case",
                  {kEnglish, kGerman},
                  "Setup: GERMAN (Deutsch)",
                  kNoLanguageChosen,
                  kEnglish,
                  {kGerman, 1, kGerman}},
        StartCase{"German installation without a German file",
                  {kEnglish, kFrench},
                  "german",
                  kNoLanguageChosen,
                  kFrench,
                  {kEnglish, 0, kEnglish}},
        StartCase{"French system with a French file",
                  {kEnglish, kGerman, kFrench},
                  "",
                  kNoLanguageChosen,
                  kFrench,
                  {kFrench, 2, std::nullopt}},
        StartCase{"French system without a French file",
                  {kEnglish, kGerman},
                  "English",
                  kNoLanguageChosen,
                  kFrench,
                  {kFrench, 0, std::nullopt}},
        StartCase{"the stored choice wins over the installer",
                  {kEnglish, kGerman, kFrench},
                  "German",
                  kFrench,
                  kGerman,
                  {kFrench, 2, std::nullopt}},
        StartCase{"a stored language whose file is gone",
                  {kEnglish, kGerman},
                  "",
                  kFrench,
                  kGerman,
                  {kFrench, 0, std::nullopt}},
        StartCase{"English stored", {kEnglish, kGerman}, "German", kEnglish, kGerman, {kEnglish, 0, std::nullopt}},
        StartCase{"no language files at all", {kEnglish}, "", kNoLanguageChosen, kGerman, {kGerman, 0, std::nullopt}},
        StartCase{"the last of equal identifiers is selected",
                  {kEnglish, kGerman, kGerman},
                  "",
                  kGerman,
                  kEnglish,
                  {kGerman, 2, std::nullopt}}));

}  // namespace
