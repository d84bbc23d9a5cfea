// The small decisions behind the Options page: removal mode, backup folder, sound.

#include "base/settings/app_folders.h"
#include "base/settings/delete_mode.h"
#include "base/settings/sound_choice.h"
#include "base/settings/vault_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zendrik::settings;

namespace {

TEST(DeleteModeTest, PermanentWinsOverBackup)
{
    // The first argument is the permanent flag, the second the backup flag. As static assertions
    // these rows also require deleteModeOf to be usable at compile time.
    static_assert(deleteModeOf(false, false) == dmRecycleBin);
    static_assert(deleteModeOf(true, false) == dmPermanent);
    static_assert(deleteModeOf(false, true) == dmBackup);
    static_assert(deleteModeOf(true, true) == dmPermanent);
    // Pins the number behind the name, so a reordering of the enumerators is noticed.
    EXPECT_EQ(static_cast<int>(dmBackup), 2);
}

TEST(DeleteModeTest, StoredFlagsNameAModeOnlyWhenExactlyOneIsSet)
{
    struct Case {
        bool bin, permanent, backup;
        DeleteMode mode;
    };
    // The first three rows set one flag each and get its mode; no flag or several give the recycle
    // bin. Permanent together with backup therefore reads as dmRecycleBin here, whereas
    // deleteModeOf(true, true) gives dmPermanent.
    const Case cases[] = {
        {true, false, false, dmRecycleBin},  {false, true, false, dmPermanent}, {false, false, true, dmBackup},
        {false, false, false, dmRecycleBin}, {true, true, false, dmRecycleBin}, {false, true, true, dmRecycleBin},
        {true, false, true, dmRecycleBin},   {true, true, true, dmRecycleBin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedDeleteMode(c.bin, c.permanent, c.backup), c.mode) << c.bin << c.permanent << c.backup;
}

class FolderTest : public ::testing::Test {
protected:
    // Creates the folder with any missing parents and returns its encoded path without a trailing
    // slash, so the tests can see where the code under test adds one.
    QByteArray folder(const char* name) const
    {
        const auto path = QFile::encodeName(dir.path()) + '/' + name;
        QDir().mkpath(QFile::decodeName(path));
        return path;
    }
    QByteArray missing() const { return QFile::encodeName(dir.path()) + "/gone"; }
    QTemporaryDir dir;
};

TEST_F(FolderTest, ProductDataFolderAndDefaultBackupFolder)
{
    const auto common = QFile::encodeName(dir.path());
    // Only this one variable has a value; any other name reads as empty, just like a variable that
    // is not set.
    const EnvLookup env = [&](const char* name) { return QByteArray(name) == "ZENDRIK_COMMON_APPDATA" ? common : ""; };
    EXPECT_EQ(productDataFolder(env), common + "/Quorval/Zendrik - Twinbane/");
    EXPECT_EQ(defaultVaultFolder(env), QByteArray()) << "not created";
    // The same call gave an empty path just before. Creating the folder is the only change, so the
    // default backup folder is reported only once it exists.
    folder("Quorval/Zendrik - Twinbane/Backups");
    EXPECT_EQ(defaultVaultFolder(env), common + "/Quorval/Zendrik - Twinbane/Backups/");
    EXPECT_EQ(commonAppDataFolder([](const char*) { return QByteArray(); }), "/opt/");
}

TEST_F(FolderTest, TrailingSlashes)
{
    EXPECT_EQ(includeTrailingSlash(""), "");
    EXPECT_EQ(includeTrailingSlash("/a"), "/a/");
    EXPECT_EQ(includeTrailingSlash("/a/"), "/a/");
    // All trailing slashes go, not just one, but the root keeps its slash because an empty path
    // would no longer name it.
    EXPECT_EQ(excludeTrailingSlash("/a//"), "/a");
    EXPECT_EQ(excludeTrailingSlash("/"), "/");
}

TEST_F(FolderTest, BoxChangesTakeOnlyExistingFoldersOnceReady)
{
    const auto existing = folder("vault");
    const auto existingText = QFile::decodeName(existing);
    struct Case {
        QString text;
        bool ready;
        QByteArray expected;
    };
    // The new text is taken only when the folder exists and the page is ready, and it then gains a
    // trailing slash. In the other rows the old folder stays, also when the box has been emptied.
    const Case cases[] = {
        {existingText, true, existing + "/"},
        {existingText, false, "/old/"},
        {QFile::decodeName(missing()), true, "/old/"},
        {QString(), true, "/old/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vaultFolderAfterEdit("/old/", c.text, c.ready), c.expected) << c.text.toStdString() << c.ready;
}

TEST_F(FolderTest, BackupFolderCheck)
{
    const auto existing = folder("vault");
    const auto existingText = QFile::decodeName(existing);
    const auto missingText = QFile::decodeName(missing());
    struct Case {
        bool ready;
        QString box;
        QByteArray defaultVault;
        bool backup;
        bool fillDefault;
        bool select;
    };
    // An empty box asks for the default to be filled in whenever the page is ready, even if that
    // default is itself empty. The user has to select a folder only in backup mode, when the text
    // in the box names no existing folder, or when the box is empty and there is no default. A
    // missing folder in the box is not replaced by an existing default: that row expects
    // fillDefault false and selectFolder true.
    const Case cases[] = {
        {false, QString(), existing, true, false, false},  // not ready: nothing
        {true, QString(), existing + "/", true, true, false},
        {true, QString(), QByteArray(), true, true, true},  // no default: ask
        {true, QString(), QByteArray(), false, true, false},
        {true, missingText, existing, true, false, true},
        {true, missingText, existing, false, false, false},
        {true, existingText, QByteArray(), true, false, false},
    };
    for (const auto& c : cases) {
        const auto check = checkVaultFolder(c.ready, c.box, c.defaultVault, c.backup);
        EXPECT_EQ(check.fillDefault, c.fillDefault) << c.box.toStdString() << " " << c.defaultVault.toStdString();
        EXPECT_EQ(check.selectFolder, c.select) << c.box.toStdString() << " " << c.defaultVault.toStdString();
    }
}

TEST_F(FolderTest, InitialSoundIsTheShippedOneUnlessTheBoxNamesAFile)
{
    const auto exe = folder("exe") + "/";
    auto choice = initialSoundChoice(exe, QString());
    EXPECT_EQ(choice.soundFolder, exe) << "no sounds folder";
    // The shipped sound's path is built without a look at the disk: no notify_01.wav is ever
    // created in this test.
    EXPECT_EQ(choice.soundFile, QFile::decodeName(exe + "notify_01.wav"));

    // With data/sounds in place the same start folder now leads there, and a box naming a missing
    // file is passed over for the shipped sound.
    folder("exe/data/sounds");
    choice = initialSoundChoice(exe, QStringLiteral("/no/such/sound.wav"));
    EXPECT_EQ(choice.soundFolder, exe + "data/sounds/");
    EXPECT_EQ(choice.soundFile, QFile::decodeName(exe + "data/sounds/notify_01.wav"));

    const auto own = QFile::decodeName(exe) + QStringLiteral("chime.mp3");
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. Existence is all the next check needs.
    QFile(own).open(QIODevice::WriteOnly);
    EXPECT_EQ(initialSoundChoice(exe, own).soundFile, own);
    EXPECT_EQ(initialSoundChoice(exe, QFile::decodeName(exe)).soundFile,
              QFile::decodeName(exe + "data/sounds/notify_01.wav"))
        << "a folder is not a sound file";
}

TEST(SoundFilterTest, BuiltFromTheTwoTexts)
{
    // Two semicolons separate the filters in the form Qt's file dialogs expect.
    EXPECT_EQ(soundFileFilter(QStringLiteral("Audiodateien"), QStringLiteral("Alle Dateien")),
              QStringLiteral("Audiodateien (*.wav *.mp3);;Alle Dateien (*)"));
}

}  // namespace
