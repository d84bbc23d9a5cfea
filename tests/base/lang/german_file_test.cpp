// The shipped German file, where the program finds it: data/lang/ beside the programs.

#include "base/lang/builtin_constants.h"
#include "base/lang/language_file.h"
#include "base/lang/language_manager.h"

#include <gtest/gtest.h>

#include <regex>

using namespace zendrik::lang;

namespace {

// The build defines the macro as the path of the language folder.
const std::filesystem::path kLanguageDir = ZENDRIK_LANGUAGE_DIR;

// The specifiers in order, without their widths: "%s Files (%s each)" -> "ss".
std::string specifierTypes(const std::string& text)
{
    // After the percent sign come an optional index with its colon, an optional minus, a width and
    // a precision; only the final letter or second percent sign is captured. "%1:s has %-5.2D,
    // 100%%" gives "sd%".
    static const std::regex specifier("%(?:[0-9*]+:)?-?[0-9*]*(?:\\.[0-9*]*)?([a-zA-Z%])");
    std::string types;
    // Lower case makes %D and %d count as the same type.
    for (std::sregex_iterator it(text.begin(), text.end(), specifier), end; it != end; ++it)
        types += static_cast<char>(std::tolower(static_cast<unsigned char>((*it)[1].str()[0])));
    return types;
}

TEST(GermanFileTest, IsRegisteredAsGermanAndLoadsCleanly)
{
    LanguageManager manager;
    manager.registerLanguageFiles(kLanguageDir, kLanguageFileMask);
    // An index of 0 or below ends the test here, before the switch that relies on the registered
    // file.
    ASSERT_GT(manager.indexOfLanguageId(1031), 0);
    ASSERT_NO_THROW(manager.setCurrentLanguageId(1031));
    EXPECT_EQ(manager.currentLanguageId(), 1031);
    EXPECT_EQ(manager.constant("CONST_FileName"), "Dateiname");
}

TEST(GermanFileTest, TranslatesEveryConstantWithTheSameArguments)
{
    const auto german = readLanguageFile(kLanguageDir / "german.lng");
    EXPECT_EQ(german.languageId, 1031);
    // Equal sizes alone would miss a misspelt name, which leaves the count unchanged; together
    // with the lookups below they show that both sides hold the same names. It does not stop the
    // test, so the loop can still name the constant that is missing.
    EXPECT_EQ(german.constants.size(), builtInConstants().size()) << "the file names constants the table lacks";
    for (const auto& constant : builtInConstants()) {
        // The file's constants are keyed by folded name, so the table's mixed-case name has to be
        // folded before the lookup.
        const auto it = german.constants.find(foldCase(constant.name));
        ASSERT_NE(it, german.constants.end()) << constant.name << " has no German text";
        EXPECT_FALSE(it->second.empty()) << constant.name;
        // Callers pass the same arguments whatever the language, so a %d in German where English
        // has %s would raise a FormatError at run time.
        EXPECT_EQ(specifierTypes(it->second), specifierTypes(std::string(constant.text))) << constant.name;
    }
}

TEST(GermanFileTest, TheTextsSpeakTheLinuxDesktopsLanguage)
{
    // Trash, file manager, system folders: never the words of another system's desktop.
    static const std::regex foreign("\\b(windows|recycle bin|explorer|my computer|arbeitsplatz)\\b", std::regex::icase);
    // Both languages are searched: the built-in English texts, the German constants and the German
    // window texts, which are grouped by section and then by number. The pattern ignores case and
    // matches whole words, so a text that says "windows" for several open windows fails as well.
    const auto german = readLanguageFile(kLanguageDir / "german.lng");
    std::vector<std::string> texts;
    for (const auto& constant : builtInConstants())
        texts.emplace_back(constant.text);
    for (const auto& [name, text] : german.constants)
        texts.push_back(text);
    for (const auto& [section, numbered] : german.windows) {
        for (const auto& [number, text] : numbered)
            texts.push_back(text);
    }
    for (const auto& text : texts)
        EXPECT_FALSE(std::regex_search(text, foreign)) << text;
}

}  // namespace
