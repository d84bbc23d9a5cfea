// The options value: read from and written to a store in a temporary folder, and the
// change signal of the run's options.

#include "base/settings/options_value.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace zendrik::settings;

namespace {

class OptionsValueTest : public ::testing::Test {
protected:
    // The store file does not exist until a test writes to it, so a store opened on it first is
    // empty.
    QString file() const { return dir.filePath(QStringLiteral("Zendrik.conf")); }
    QTemporaryDir dir;
};

TEST_F(OptionsValueTest, AnEmptyStoreReadsAsTheDefaults)
{
    const OptionsValue read = readOptions(SettingsStore(file()));
    OptionsValue expected;
    // The colours are given in the order group text, group background, file text, file background.
    // The other compared members come from a default-constructed OptionsValue, so a default
    // changed there but not in the setting keys, or the other way round, fails this test.
    expected.colours = {QColor(Qt::black), QColor::fromRgb(0xD4D4D4), QColor::fromRgb(0x666666), QColor(Qt::white)};
    EXPECT_EQ(read, expected);
}

// The contrast of two colours as the web's accessibility guidelines reckon it, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    // Each channel is first turned from its stored, gamma-coded form into linear light, then
    // weighted. The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double first = luminance(a), second = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant, and the 0.05
    // keeps black from causing a division by zero. Black and white give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The rows read as text, not as something switched off: both kinds of row have the contrast of
// body text (4.5:1) on their backgrounds.
TEST_F(OptionsValueTest, TheDefaultColoursReadAsText)
{
    const ResultColours colours = readOptions(SettingsStore(file())).colours;
    // With the defaults, 0x666666 on white comes to about 5.7 and black on 0xD4D4D4 to about 14.2,
    // so the file rows have the smaller margin when a colour is changed.
    EXPECT_GE(contrast(colours.fileText, colours.fileBackground), 4.5);
    EXPECT_GE(contrast(colours.groupText, colours.groupBackground), 4.5);
}

// Three kinds of member behave differently when the store lacks them: flags go back to their
// defaults, texts keep the current value, and the derived vaultFolder and protectedPrefixes are
// carried over from the current value.
TEST_F(OptionsValueTest, ReadingOverAValueKeepsItsUnstoredTextsAndDerivedMembers)
{
    OptionsValue current;
    current.bringToFront = false;
    current.soundFile = QStringLiteral("/sounds/current.wav");
    current.vaultText = QStringLiteral("/default backups/");
    current.vaultFolder = "/default backups/";
    current.protectedPrefixes = {"/etc"};
    SettingsStore store(file());
    store.setValue(keys::SoundToPlay, QStringLiteral("/sounds/stored.wav"));

    const OptionsValue read = readOptions(store, current);
    EXPECT_TRUE(read.bringToFront);  // a flag that is not stored reads as its default
    EXPECT_EQ(read.soundFile, QStringLiteral("/sounds/stored.wav"));
    EXPECT_EQ(read.vaultText, current.vaultText);
    EXPECT_EQ(read.vaultFolder, current.vaultFolder);
    EXPECT_EQ(read.protectedPrefixes, current.protectedPrefixes);

    // What counts is whether the key is present, not whether its text is empty; otherwise a box
    // the user has cleared would fill up again.
    store.setValue(keys::VaultDir, QString());  // stored empty is a text of its own
    EXPECT_EQ(readOptions(store, current).vaultText, QString());
}

TEST_F(OptionsValueTest, EveryStoredOptionComesBackAsWritten)
{
    // Flags such as autoUpdate, which reads as true from an empty store, are written with the
    // opposite value, so one that is lost on the way comes back as its default and fails the
    // comparison. The derived members stay untouched because they do not come from the store.
    OptionsValue written;
    written.autoUpdate = false;
    written.disableScreensaver = false;
    written.minimizeOnSearch = true;
    written.bringToFront = false;
    written.skipResultsScreen = true;
    written.playSoundWhenDone = true;
    // The space and the umlaut check that the text survives the file's encoding.
    written.soundFile = QStringLiteral("/sounds/ding \u00e4.wav");
    written.deleteMode = dmBackup;
    written.vaultText = QStringLiteral("/backups/");
    written.protectLastFileInGroup = false;
    written.preservePaths = false;
    written.protectFolders = false;
    written.protectedListEnabled = false;
    written.colours = {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9), QColor(10, 11, 12)};
    {
        SettingsStore store(file());
        writeOptions(written, store);
        // A failed write is reported here instead of showing up later as a puzzling difference
        // between two values.
        ASSERT_TRUE(store.sync());
    }
    EXPECT_EQ(readOptions(SettingsStore(file())), written);
}

TEST_F(OptionsValueTest, TheDeletionModeIsStoredAsExactlyOneFlag)
{
    for (const DeleteMode mode : {dmRecycleBin, dmPermanent, dmBackup}) {
        // All three rounds use the same file, so each write also has to clear the flag of the
        // round before. MoveToBin reads as true when it is missing, so it must be stored as false
        // for the other two modes; leaving it out would make the sum 2.
        SettingsStore store(file());
        OptionsValue options;
        options.deleteMode = mode;
        writeOptions(options, store);
        EXPECT_EQ(int(store.value(keys::MoveToBin)) + int(store.value(keys::PermaDel)) +
                      int(store.value(keys::MoveToVault)),
                  1);
        EXPECT_EQ(readOptions(store).deleteMode, mode);
    }
}

// The signal is emitted within edit, since no event loop runs here. An edit that leaves the value
// equal to what it was must stay silent, or listeners would react to nothing.
TEST(Options, ChangedFollowsOnlyARealChange)
{
    Options options;
    int changes = 0;
    QObject::connect(&options, &Options::changed, [&] { ++changes; });
    options.edit([](OptionsValue& o) { o.bringToFront = true; });  // already so
    EXPECT_EQ(changes, 0);
    options.edit([](OptionsValue& o) { o.protectedPrefixes = {"/boot/"}; });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(options.value().protectedPrefixes, std::vector<std::string>{"/boot/"});
}

}  // namespace
