#include "base/lang/language_ids.h"

#include <gtest/gtest.h>

using namespace zendrik::lang;

namespace {

struct LocaleCase {
    const char* locale;
    LangId id;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, GiveTheLanguageIdentifier)
{
    EXPECT_EQ(languageIdOfLocaleName(GetParam().locale), GetParam().id) << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleNames,
                         ::testing::Values(LocaleCase{"de_DE", 1031},
                                           LocaleCase{"de_AT.UTF-8", 3079},  // a country of its own
                                           LocaleCase{"de-BE", 1031},        // unknown country: the language's main one
                                           LocaleCase{"fr", 1036}, LocaleCase{"EN_gb", 2057},
                                           LocaleCase{"en_US.ISO-8859-1@euro", 1033}, LocaleCase{"zh_CN", 2052},
                                           LocaleCase{"C", 1033}, LocaleCase{"POSIX", 1033}, LocaleCase{"xx_YY", 0},
                                           LocaleCase{"", 0}));

TEST(LanguageIdsTest, IdentifiersNameTheirLocale)
{
    EXPECT_EQ(localeNameOfLanguageId(1031), "de-DE");
    EXPECT_EQ(localeNameOfLanguageId(1033), "en-US");
    EXPECT_EQ(localeNameOfLanguageId(12345), std::nullopt);
}

}  // namespace
