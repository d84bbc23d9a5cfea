// The settings store against a file in a temporary folder.

#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zendrik::settings;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("Zendrik.conf")); }
    // Opening with WriteOnly cuts off the old content, so each call replaces the whole file. The
    // file is closed on return, which puts the text on disk before a store is opened on it. The
    // assertion leaves only this helper, not the test that called it.
    void writeFile(const QByteArray& text) const
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, EmptyStoreGivesTheFirstStartDefaults)
{
    const SettingsStore store(file());
    EXPECT_TRUE(store.value(keys::AutoUpdate));
    EXPECT_TRUE(store.value(keys::DisableScreensaver));
    EXPECT_FALSE(store.value(keys::MinimizeOnSearch));
    EXPECT_TRUE(store.value(keys::BringToFront));
    EXPECT_FALSE(store.value(keys::PlaySoundWhenSearchDone));
    EXPECT_TRUE(store.value(keys::MoveToBin));
    EXPECT_TRUE(store.value(keys::IgnoredDirs));
    EXPECT_EQ(store.value(keys::GroupTextColour), QColor(Qt::black));
    EXPECT_EQ(store.value(keys::GroupBackgroundColour), QColor::fromRgb(0xD4D4D4));
    EXPECT_EQ(store.value(keys::FileTextColour), QColor::fromRgb(0x666666));
    EXPECT_EQ(store.value(keys::FileBackgroundColour), QColor(Qt::white));
    // The numeric defaults differ: the language starts at -1, the window width at 0.
    EXPECT_EQ(store.value(keys::LanguageID), -1);
    EXPECT_EQ(store.value(keys::WinOldWidth), 0);
    EXPECT_EQ(store.value(keys::VaultDir), QString());
    // A missing text and a stored empty one both read as an empty string; contains is what tells
    // them apart. The protected folders make the same distinction with an empty optional.
    EXPECT_FALSE(store.contains(keys::VaultDir));
    EXPECT_FALSE(store.protectDirs().has_value());
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongKindOrOutOfRangeReadAsDefaults)
{
    // Some of these values would be valid under another key: a colour stands where a flag belongs,
    // and a flag where a colour belongs. 99999999999 does not fit a 32-bit int, and -5 is a proper
    // number but no possible height. None of them is clipped or converted; each reads as its
    // default.
    writeFile("[General]\n"
              "OPT_CheckBox_AutoUpdate_Checked=maybe\n"
              "OPT_CheckBox_MinimizeOnSearch_Checked=#ff0000\n"
              "LanguageID=German\n"
              "WinOldTop=99999999999\n"
              "WinOldHeight=-5\n"
              "OPT_Color_Group_Color=notacolour\n"
              "OPT_ColorBG_File_Color=true\n"
              "OPT_Edit_VaultDir_Text=/a, /b\n");
    const SettingsStore store(file());
    EXPECT_TRUE(store.value(keys::AutoUpdate));
    EXPECT_FALSE(store.value(keys::MinimizeOnSearch));
    EXPECT_EQ(store.value(keys::LanguageID), -1);
    EXPECT_EQ(store.value(keys::WinOldTop), 0);
    EXPECT_EQ(store.value(keys::WinOldHeight), 0);
    EXPECT_EQ(store.value(keys::GroupTextColour), QColor(Qt::black));
    EXPECT_EQ(store.value(keys::FileBackgroundColour), QColor(Qt::white));
    EXPECT_EQ(store.value(keys::VaultDir), QString()) << "an unquoted comma makes a list, not a text";
}

TEST_F(SettingsStoreTest, ReadsHandWrittenValuesOfTheRightKind)
{
    // Flags may be written as 0 or in capitals. A negative left edge is accepted, unlike a
    // negative height, since a window can stand on a screen to the left of the main one.
    writeFile("[General]\n"
              "OPT_CheckBox_AutoUpdate_Checked=0\n"
              "OPT_CheckBox_MinimizeOnSearch_Checked=TRUE\n"
              "LanguageID=1031\n"
              "WinOldLeft=-1200\n"
              "OPT_Color_Group_Color=#123456\n");
    const SettingsStore store(file());
    EXPECT_FALSE(store.value(keys::AutoUpdate));
    EXPECT_TRUE(store.value(keys::MinimizeOnSearch));
    EXPECT_EQ(store.value(keys::LanguageID), 1031);
    EXPECT_EQ(store.value(keys::WinOldLeft), -1200);
    EXPECT_EQ(store.value(keys::GroupTextColour), QColor::fromRgb(0x123456));
}

TEST_F(SettingsStoreTest, UserStoreLivesUnderTheOrganisationAndKeepsEveryKind)
{
    // Sends the user's settings into the temporary folder, so the real ones are not touched. The
    // path applies to the whole process and affects only stores created afterwards, so it has to
    // be set before the first SettingsStore here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        SettingsStore store;
        EXPECT_EQ(store.fileName(), dir.filePath(QStringLiteral("Quorval/Zendrik.conf")));
        store.setValue(keys::AutoUpdate, false);
        store.setValue(keys::LanguageID, 1031);
        // The comma has to be protected when it is written; read back bare, the text would be
        // split into a list and give the default.
        store.setValue(keys::VaultDir, QStringLiteral("/home/user/Backups, old/"));
        store.setValue(keys::FileTextColour, QColor::fromRgb(0x00FF80));
        EXPECT_TRUE(store.sync());
    }
    // The first store is gone by now, so these values reach the new one by way of what was saved.
    const SettingsStore again;
    EXPECT_FALSE(again.value(keys::AutoUpdate));
    EXPECT_EQ(again.value(keys::LanguageID), 1031);
    EXPECT_EQ(again.value(keys::VaultDir), QStringLiteral("/home/user/Backups, old/"));
    EXPECT_EQ(again.value(keys::FileTextColour), QColor::fromRgb(0x00FF80));
}

// Here keys are looked up by their full text at run time. The defaults differ within a numbered
// family: ShortName2 is on while ShortName3 is off.
TEST_F(SettingsStoreTest, RuntimeKeysFindTheNumberedMenuItems)
{
    const SettingsStore store(file());
    EXPECT_TRUE(store.value(findSettingKey<bool>("OPT_MenuItem_Radio_ShortName2_Checked")));
    EXPECT_FALSE(store.value(findSettingKey<bool>("OPT_MenuItem_Radio_ShortName3_Checked")));
    EXPECT_TRUE(store.value(findSettingKey<bool>("OPT_MenuItem_Radio_none4_Checked")));
    // The key exists, but it holds a bool. Asking for it with another type is refused with the
    // same exception as a name that is not known.
    EXPECT_THROW(findSettingKey<int>("OPT_MenuItem_Radio_none4_Checked"), std::invalid_argument);
    EXPECT_THROW(findSettingKey<bool>("OPT_MenuItem_Radio_none5_Checked"), std::invalid_argument);
}

TEST_F(SettingsStoreTest, ProtectDirsReadingStopsAtAGapOrAnEmptyValue)
{
    struct Case {
        // Only borrowed: the text of hundredAndOne must stay alive and unchanged for as long as
        // the cases are used.
        const char* group;
        QStringList expected;
    };
    QByteArray hundredAndOne = "[ProtectDirs]\n";
    QStringList hundred;
    // Runs to 100 inclusive and so writes 101 entries, of which the expected list takes only 0 to
    // 99. Reading ends after a hundred folders.
    for (int i = 0; i <= 100; ++i) {
        hundredAndOne += QByteArray::number(i) + "=/f" + QByteArray::number(i) + "\n";
        if (i < 100)
            hundred << QStringLiteral("/f%1").arg(i);
    }
    // Reading counts up from 0 and ends at the first number that is missing or has no value. With
    // 0, 1 and 3 present it yields two folders and never reaches /opt, and a group that starts at
    // 1 yields none.
    const Case cases[] = {
        {"[ProtectDirs]\n0=/usr\n1=/etc\n3=/opt\n", {"/usr", "/etc"}},
        {"[ProtectDirs]\n0=/usr\n1=\n2=/opt\n", {"/usr"}},
        {"[ProtectDirs]\n1=/usr\n", {}},
        {hundredAndOne.constData(), hundred},
    };
    for (const auto& c : cases) {
        writeFile(c.group);
        const SettingsStore store(file());
        // The group is present in every case, so even the one without a readable entry gives an
        // empty list, not an absent one.
        ASSERT_TRUE(store.protectDirs().has_value()) << c.group;
        EXPECT_EQ(*store.protectDirs(), c.expected) << c.group;
    }
}

TEST_F(SettingsStoreTest, ProtectDirsAreRewrittenFromScratchOnlyWhenAsked)
{
    SettingsStore store(file());
    store.writeProtectDirs({"/a", "/b", "/c"}, false);
    store.writeProtectDirs({"/x"}, false);
    // Without the rewrite, /x replaces entry 0 alone and the longer list before it shows through
    // at 1 and 2. A shorter list therefore needs the flag set to true.
    EXPECT_EQ(*store.protectDirs(), QStringList({"/x", "/b", "/c"}));
    store.writeProtectDirs({"/y"}, true);
    EXPECT_EQ(*store.protectDirs(), QStringList({"/y"}));
}

TEST_F(SettingsStoreTest, AnEmptyProtectedSetStaysStoredAsEmpty)
{
    {
        SettingsStore store(file());
        store.writeProtectDirs({"/a"}, false);
        // Rewriting with no folders must still leave a trace in the file. If the group simply
        // vanished, the next start would take it for a choice never made, and markProtectedFolders
        // would check every folder again.
        store.writeProtectDirs({}, true);
        store.sync();
    }
    const SettingsStore again(file());
    ASSERT_TRUE(again.protectDirs().has_value()) << "an empty choice is not the same as no choice";
    EXPECT_TRUE(again.protectDirs()->isEmpty());
}

}  // namespace
