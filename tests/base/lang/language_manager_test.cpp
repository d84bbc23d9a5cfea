#include "base/lang/builtin_constants.h"
#include "base/lang/format_text.h"
#include "base/lang/lang_error.h"
#include "base/lang/language_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace zendrik::lang;
using zendrik::test::TempFolder;

namespace {

constexpr LangId kGerman = 1031, kFrench = 1036, kRussian = 1049, kItalian = 1040;

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write(
            "german.lng",
            "LANGID=1031\n[$CONSTANTS]\nCONST_FileName=Dateiname\nCONST_Copying_x_of_y_Files=Kopiere %d von %d\n"
            "CONST_NotInTheTable=ignored\n[MainWindow]\n00000001=&Neue Suche\n");
        folder.write("german_copy.lng", "LANGID=1031\n[$CONSTANTS]\nCONST_FileName=Zweite Kopie\n");
        folder.write("french.LNG", "LANGID=1036\n[$CONSTANTS]\nCONST_Files=Fichiers\n");
        folder.write("a_broken.lng", "LANGID=1049\n[$CONSTANTS]\nCONST_Files=Файлы\nno equals sign here\n");
        folder.write("english.lng", "LANGID=1033\n[$CONSTANTS]\nCONST_FileName=Not used\n");
        folder.write("zero.lng", "LANGID=0\n");
        folder.write("unnumbered.lng", "LANGID=German\n");
        folder.write("without.lng", "[$CONSTANTS]\nCONST_FileName=x\n");
        folder.write("italian.txt", "LANGID=1040\n");
        folder.write("sub/italian.lng", "LANGID=1040\n");
        std::filesystem::create_directory(folder.path() / "folder.lng");
        manager.registerLanguageFiles(folder.path(), "*.lng");
    }

    std::vector<LangId> ids() const
    {
        std::vector<LangId> list;
        for (int i = 0; i < manager.languageCount(); ++i)
            list.push_back(manager.languageId(i));
        return list;
    }

    TempFolder folder;
    LanguageManager manager;
};

TEST_F(LanguageManagerTest, RegistersUsableFilesInNameOrderAfterEnglish)
{
    // a_broken.lng is registered: only applying it reads past the parameters.
    EXPECT_EQ(ids(), (std::vector<LangId>{kBuiltInLanguageId, kRussian, kFrench, kGerman}));
    EXPECT_EQ(manager.indexOfLanguageId(kGerman), 3);
    EXPECT_EQ(manager.indexOfLanguageId(kBuiltInLanguageId), 0);
    EXPECT_EQ(manager.indexOfLanguageId(kItalian), 0);
    EXPECT_THROW(manager.languageId(4), std::out_of_range);
}

TEST_F(LanguageManagerTest, WithoutALanguageFolderOnlyEnglishIsOffered)
{
    LanguageManager fresh;
    fresh.registerLanguageFiles(folder.path() / "missing", "*.lng");
    EXPECT_EQ(fresh.languageCount(), 1);
    EXPECT_EQ(fresh.languageId(0), kBuiltInLanguageId);
}

TEST_F(LanguageManagerTest, OmittedConstantsKeepTheirTextAndEnglishRestoresAll)
{
    manager.setCurrentLanguageId(kGerman);
    EXPECT_EQ(manager.currentLanguageId(), kGerman);
    EXPECT_EQ(manager.constant("CONST_FileName"), "Dateiname");
    EXPECT_EQ(manager.constant("CONST_Files"), "Files");

    manager.setCurrentLanguageId(kFrench);  // names CONST_Files only
    EXPECT_EQ(manager.constant("CONST_Files"), "Fichiers");
    EXPECT_EQ(manager.constant("CONST_FileName"), "Dateiname");

    manager.setCurrentLanguageId(kBuiltInLanguageId);
    for (const auto& constant : builtInConstants())
        EXPECT_EQ(manager.constant(constant.name), constant.text);
}

TEST_F(LanguageManagerTest, AnIdentifierWithoutAFileSelectsEnglish)
{
    manager.setCurrentLanguageId(kGerman);
    manager.setCurrentLanguageId(kItalian);
    EXPECT_EQ(manager.currentLanguageId(), kBuiltInLanguageId);
    EXPECT_EQ(manager.constant("CONST_FileName"), "File Name");
}

TEST_F(LanguageManagerTest, ListenersHearOnlyRealChanges)
{
    std::vector<LangId> heard;
    auto subscription = manager.subscribe([&](LangId id) { heard.push_back(id); });
    manager.setCurrentLanguageId(kGerman);
    manager.setCurrentLanguageId(kGerman);
    manager.setCurrentLanguageId(kItalian);  // English
    manager.setCurrentLanguageId(kBuiltInLanguageId);
    EXPECT_EQ(heard, (std::vector<LangId>{kGerman, kBuiltInLanguageId}));

    subscription = {};
    manager.setCurrentLanguageId(kFrench);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LanguageManagerTest, ABrokenFileReportsItsLineAndChangesNothing)
{
    manager.setCurrentLanguageId(kGerman);
    int heard = 0;
    auto subscription = manager.subscribe([&](LangId) { ++heard; });
    try {
        manager.setCurrentLanguageId(kRussian);
        FAIL() << "the broken file was applied";
    } catch (const LanguageFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Loading translations failed.\r\nLine 4: \"=\" expected in \"no equals sign here\"");
        EXPECT_EQ(error.file(), folder.path() / "a_broken.lng");
    }
    EXPECT_EQ(manager.currentLanguageId(), kGerman);
    EXPECT_EQ(manager.constant("CONST_Files"), "Files");
    EXPECT_EQ(heard, 0);
}

TEST(LanguageManagerSameIdentifier, TheFirstFileThatLoadsWinsAndABrokenOneNeverShadowsIt)
{
    const std::string good = "LANGID=1036\n[$CONSTANTS]\nCONST_Files=Fichiers ";
    const std::string broken = "LANGID=1036\n[$CONSTANTS]\nbroken line\n";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> files;
        const char* wanted;  // the text of CONST_Files, or nothing when none loads
        const char* errorFile;
    };
    const Case cases[] = {
        {"both sound: first by name", {{"a.lng", good + "A"}, {"b.lng", good + "B"}}, "Fichiers A", nullptr},
        {"broken first", {{"a.lng", broken}, {"b.lng", good + "B"}}, "Fichiers B", nullptr},
        {"broken second", {{"a.lng", good + "A"}, {"b.lng", broken}}, "Fichiers A", nullptr},
        {"all broken: the first is named", {{"a.lng", broken}, {"b.lng", broken}}, nullptr, "a.lng"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const auto& [name, text] : c.files)
            folder.write(name, text);
        LanguageManager manager;
        manager.registerLanguageFiles(folder.path(), "*.lng");
        ASSERT_EQ(manager.languageCount(), 2);
        if (c.wanted) {
            manager.setCurrentLanguageId(kFrench);
            EXPECT_EQ(manager.currentLanguageId(), kFrench);
            EXPECT_EQ(manager.constant("CONST_Files"), c.wanted);
        } else {
            try {
                manager.setCurrentLanguageId(kFrench);
                ADD_FAILURE() << "a broken file was applied";
            } catch (const LanguageFileError& error) {
                EXPECT_EQ(error.file(), folder.path() / c.errorFile);
            }
            EXPECT_EQ(manager.currentLanguageId(), kBuiltInLanguageId);
        }
    }
}

TEST_F(LanguageManagerTest, AFileRemovedAfterRegisteringCannotBeApplied)
{
    std::filesystem::remove(folder.path() / "french.LNG");
    EXPECT_THROW(manager.setCurrentLanguageId(kFrench), LangError);
    EXPECT_EQ(manager.currentLanguageId(), kBuiltInLanguageId);
}

TEST_F(LanguageManagerTest, WindowTextsExistOnlyWhileATranslationIsCurrent)
{
    EXPECT_EQ(manager.windowTexts("MainWindow"), std::nullopt);
    manager.setCurrentLanguageId(kGerman);
    EXPECT_EQ(manager.windowTexts("mainwindow"), (std::map<int, std::string>{{1, "&Neue Suche"}}));
    EXPECT_EQ(manager.windowTexts("AboutBox"), (std::map<int, std::string>{}));
}

TEST_F(LanguageManagerTest, ConstantsAreFoundWithoutRegardToCaseAndUnknownOnesRaise)
{
    EXPECT_EQ(manager.constant("const_filename"), manager.constant("CONST_FileName"));
    manager.setCurrentLanguageId(kGerman);
    try {
        manager.constant("CONST_NotInTheTable");  // named in the file, but not a constant
        FAIL() << "an unknown constant gave a text";
    } catch (const LangError& error) {
        EXPECT_STREQ(error.what(), "Constant \"CONST_NotInTheTable\" not found");
    }
}

TEST_F(LanguageManagerTest, LookupsFromSeveralThreadsWhileTheLanguageSwitches)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0}, lookups{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                const auto name = manager.constant("CONST_FileName");
                const auto copying = formatText(manager.constant("const_copying_x_of_y_files"), {3, 10});
                if ((name != "File Name" && name != "Dateiname") ||
                    (copying != "Copying Files: 3 of 10" && copying != "Kopiere 3 von 10"))
                    ++wrong;
                ++lookups;
            }
        });
    }
    // Switch only once the readers are busy, so the two overlap even on a loaded machine.
    while (lookups < 100)
        std::this_thread::yield();
    for (int i = 0; i < 300; ++i)
        manager.setCurrentLanguageId(i % 2 ? kBuiltInLanguageId : kGerman);
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(manager.currentLanguageId(), kBuiltInLanguageId);
}

}  // namespace
