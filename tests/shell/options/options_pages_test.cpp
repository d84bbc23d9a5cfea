// The two option pages with real widgets on the offscreen platform, against a settings
// file in a temporary folder.

#include "shell/options/colour_button.h"
#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/options/options_ii_page.h"
#include "shell/options/options_page.h"
#include "base/settings/options_value.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zendrik;
using namespace zendrik::options;
using namespace zendrik::settings;

// Drives both option pages through their child widgets and through the shared Options object, and
// checks that controls, options and settings file agree. A typical test stores some values, builds
// the pages, calls load() to read the store into the options and then firstActivation() on the
// pages. After that it clicks controls or edits the options, and calls save() where the written
// file matters. The fixture's objects are made anew for each test, while the pages are locals of
// the test built on them, so the pages are gone before cleanup() runs.
class OptionsPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function. The folder comes first because the settings
    // file and the program folder lie in it, and the manager comes before the notifier that is
    // built on it.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        manager_ = std::make_unique<lang::LanguageManager>();
        notifier_ = std::make_unique<lang::LanguageNotifier>(*manager_);
        store_ = std::make_unique<SettingsStore>(dir_->filePath(QStringLiteral("Zendrik.conf")));
        options_ = std::make_unique<Options>();
        // The slash belongs to the value: tests append names such as "data/sounds/" straight to
        // it, and without the slash that would give "exedata/sounds/".
        exe_ = folder("exe") + "/";
    }

    // Qt Test calls this after each test function, failed ones included. Without it the next
    // init() would replace the manager while the old notifier still listened to it. The folder
    // goes last, after the store whose file lies in it.
    void cleanup()
    {
        // The notifier listens to its manager: it goes first.
        options_.reset();
        store_.reset();
        notifier_.reset();
        manager_.reset();
        dir_.reset();
    }

    // Nothing is stored beforehand, so the values checked here are the defaults that a new user
    // gets.
    void firstStartWithAnEmptyStore()
    {
        // The presence of this folder decides the default sound path: with it the path points into
        // data/sounds, without it into the program folder, as the next test shows. The sound file
        // itself is not created.
        folder("exe/data/sounds");
        OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
        OptionsIIPage second(*options_, *store_, *notifier_);
        load();
        page.firstActivation();
        second.firstActivation();
        // A reference to the live value, not a copy, so the checks after loadProtectedFolders()
        // further down see the new prefixes through the same name.
        const OptionsValue& o = options_->value();
        QVERIFY(o.autoUpdate);
        QVERIFY(o.disableScreensaver);
        QVERIFY(!o.minimizeOnSearch);
        QVERIFY(o.bringToFront);
        QVERIFY(!o.skipResultsScreen);
        QVERIFY(!o.playSoundWhenDone);
        QVERIFY(o.protectLastFileInGroup);
        QVERIFY(o.preservePaths);
        QCOMPARE(o.deleteMode, dmRecycleBin);
        QVERIFY(child<QRadioButton>(page, "OPT_RadioButton_MoveToBin")->isChecked());
        QCOMPARE(o.soundFile, QFile::decodeName(exe_ + "data/sounds/notify_01.wav"));
        // The page is never shown, so isVisible() would be false for its children in any case.
        // isHidden() tells whether the control was hidden itself, and the sound row is hidden
        // while the sound is off.
        QVERIFY(child<QLineEdit>(page, "OPT_Edit_SoundToPlay")->isHidden());
        // The page was given an empty default backup folder and the store holds none, so the
        // folder stays empty.
        QCOMPARE(o.vaultFolder, QByteArray());
        QVERIFY(page.optionsReady());

        QVERIFY(o.protectFolders);
        QVERIFY(child<QCheckBox>(second, "OPT_CheckBox_IgnoredDirs")->isChecked());
        const ResultColours colours{QColor(Qt::black), QColor::fromRgb(0xD4D4D4), QColor::fromRgb(0x666666),
                                    QColor(Qt::white)};
        QCOMPARE(o.colours, colours);
        QCOMPARE(child<ColourButton>(second, "OPT_ColorBG_Group")->colour(), QColor::fromRgb(0xD4D4D4));
        const std::vector<QByteArray> folders{"/etc", "/tmp/", "/usr"};
        // With no list in the store, the three folders all start checked. They become the
        // protected prefixes and are also written to the store, without a call to save().
        second.loadProtectedFolders(folders);
        QCOMPARE(o.protectedPrefixes, (std::vector<std::string>{"/etc", "/tmp/", "/usr"}));
        QCOMPARE(*store_->protectDirs(), (QStringList{"/etc", "/tmp/", "/usr"}));
    }

    // Leaves data/sounds out, so the default sound lies directly in the program folder and
    // soundFolder() returns that folder with its closing slash.
    void shippedSoundFallsBackToTheProgramFolder()
    {
        OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
        load();
        page.firstActivation();
        QCOMPARE(options_->value().soundFile, QFile::decodeName(exe_ + "notify_01.wav"));
        QCOMPARE(page.soundFolder(), exe_);
    }

    // Takes stored values to the controls, changes one by a click, saves, and reads the file back.
    // The values set here are chosen to differ from the defaults that firstStartWithAnEmptyStore()
    // checks.
    void storedValuesReachTheControlsAndGoBack()
    {
        store_->setValue(keys::MinimizeOnSearch, true);
        store_->setValue(keys::AutoUpdate, false);
        store_->setValue(keys::MoveToBin, false);
        store_->setValue(keys::MoveToVault, true);
        store_->setValue(keys::FileTextColour, QColor::fromRgb(0x112233));
        store_->setValue(keys::IgnoredDirs, false);
        {
            OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
            OptionsIIPage second(*options_, *store_, *notifier_);
            load();
            page.firstActivation();
            second.firstActivation();
            QVERIFY(child<QCheckBox>(page, "OPT_CheckBox_MinimizeOnSearch")->isChecked());
            QVERIFY(!child<QCheckBox>(page, "OPT_CheckBox_AutoUpdate")->isChecked());
            QVERIFY(child<QRadioButton>(page, "OPT_RadioButton_MoveToVault")->isChecked());
            QCOMPARE(child<ColourButton>(second, "OPT_Color_File")->colour(), QColor::fromRgb(0x112233));
            // Only the IgnoredDirs key was stored as false; the list's own flag was left alone,
            // yet the list ends up disabled and its option cleared.
            QVERIFY(!child<QListWidget>(second, "OPT_CheckList_IgnoredDirs")->isEnabled());
            QVERIFY(!options_->value().protectedListEnabled);
            child<QRadioButton>(page, "OPT_RadioButton_PermaDel")->click();
            QCOMPARE(options_->value().deleteMode, dmPermanent);
            save();
        }
        // Reads through a second store on the same file, not through the one that wrote it, after
        // the pages are gone.
        const SettingsStore again(store_->fileName());
        QVERIFY(again.value(keys::PermaDel));
        // This flag was stored as true before the click, so saving has to clear the flags of the
        // other modes as well as set the chosen one. Otherwise two modes would be on at the next
        // start.
        QVERIFY(!again.value(keys::MoveToVault));
        QVERIFY(!again.value(keys::MoveToBin));
        QVERIFY(!again.value(keys::IgnoredDirsListEnabled));
        QCOMPARE(again.value(keys::FileTextColour), QColor::fromRgb(0x112233));
        // No sound path was ever stored, but saving writes the default that was worked out at
        // activation.
        QCOMPARE(again.value(keys::SoundToPlay), QFile::decodeName(exe_ + "notify_01.wav"));
    }

    // The deletion mode is one value in the options but three flags in the store, so the store can
    // contradict itself. With all three set, the recycle bin wins, and saving brings the flags
    // back to exactly one.
    void inconsistentDeletionFlagsReadAsTheBin()
    {
        for (auto key : {keys::MoveToBin, keys::PermaDel, keys::MoveToVault})
            store_->setValue(key, true);
        {
            OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
            load();
            page.firstActivation();
            QVERIFY(child<QRadioButton>(page, "OPT_RadioButton_MoveToBin")->isChecked());
            QCOMPARE(options_->value().deleteMode, dmRecycleBin);
            save();
        }
        const SettingsStore again(store_->fileName());
        QVERIFY(again.value(keys::MoveToBin));
        QVERIFY(!again.value(keys::PermaDel));
        QVERIFY(!again.value(keys::MoveToVault));
    }

    // Tests both directions of the binding: a click on a control must change the option, and an
    // edit of the options must move the control. There is no load() here, so the options start
    // from their built-in values.
    void controlsEditTheOptionsAndFollowChangesMadeElsewhere()
    {
        OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
        OptionsIIPage second(*options_, *store_, *notifier_);
        // Pairs a control's object name with a pointer to the flag it edits, so that one loop can
        // cover the check boxes. A new box on the first page needs a row here to be tested.
        const std::pair<const char*, bool OptionsValue::*> boxes[] = {
            {"OPT_CheckBox_AutoUpdate", &OptionsValue::autoUpdate},
            {"OPT_CheckBox_DisableScreensaver", &OptionsValue::disableScreensaver},
            {"OPT_CheckBox_MinimizeOnSearch", &OptionsValue::minimizeOnSearch},
            {"OPT_CheckBox_BringToFront", &OptionsValue::bringToFront},
            {"OPT_CheckBox_SkipResScreen", &OptionsValue::skipResultsScreen},
            {"OPT_CheckBox_PlaySoundWhenSearchDone", &OptionsValue::playSoundWhenDone},
            {"OPT_HTMLCheckBox_ProtectLastFileInGroup", &OptionsValue::protectLastFileInGroup},
            {"OPT_KeepFilePathWhenMoving", &OptionsValue::preservePaths},
        };
        for (const auto& [name, flag] : boxes) {
            auto* box = child<QCheckBox>(page, name);
            // The starting state is read, not assumed, since some flags begin on and others off. A
            // flag that starts true must be false after the click and true again after the edit.
            const bool before = options_->value().*flag;
            QVERIFY2(box->isChecked() == before, name);
            box->click();
            QVERIFY2(options_->value().*flag == !before, name);
            // The init capture copies the member pointer, because a structured binding cannot be
            // captured directly before C++20. The edit also restores the flag, so one row does not
            // affect the next.
            options_->edit([flag = flag, before = before](OptionsValue& o) { o.*flag = before; });
            QVERIFY2(box->isChecked() == before, name);
        }

        child<QRadioButton>(page, "OPT_RadioButton_MoveToVault")->click();
        QCOMPARE(options_->value().deleteMode, dmBackup);
        options_->edit([](OptionsValue& o) { o.deleteMode = dmPermanent; });
        QVERIFY(child<QRadioButton>(page, "OPT_RadioButton_PermaDel")->isChecked());
        // Setting the mode from outside must also release the button that the click had chosen.
        QVERIFY(!child<QRadioButton>(page, "OPT_RadioButton_MoveToVault")->isChecked());

        // One edit changes fields shown on both pages, and each page has to pick out its own.
        // Turning the sound on must also reveal the sound row.
        options_->edit([](OptionsValue& o) {
            o.playSoundWhenDone = true;
            o.soundFile = QStringLiteral("/sounds/ding.wav");
            o.vaultText = QStringLiteral("/backups/");
            o.protectFolders = false;
            o.protectedListEnabled = false;
            o.colours.groupText = QColor::fromRgb(0x010203);
        });
        QVERIFY(!child<QWidget>(page, "OPT_Edit_SoundToPlay")->isHidden());
        QCOMPARE(child<QLineEdit>(page, "OPT_Edit_SoundToPlay")->text(), QStringLiteral("/sounds/ding.wav"));
        QCOMPARE(child<QLineEdit>(page, "OPT_Edit_VaultDir")->text(), QStringLiteral("/backups/"));
        QVERIFY(!child<QCheckBox>(second, "OPT_CheckBox_IgnoredDirs")->isChecked());
        QVERIFY(!child<QListWidget>(second, "OPT_CheckList_IgnoredDirs")->isEnabled());
        QCOMPARE(child<ColourButton>(second, "OPT_Color_Group")->colour(), QColor::fromRgb(0x010203));
    }

    // Follows a backup folder that was deleted between two runs: it stays the setting until an
    // existing folder is chosen, but it is never opened.
    void storedBackupFolderThatNoLongerExists()
    {
        // This path is only named, never created, which is what makes the stored folder missing.
        const auto gone = QFile::encodeName(dir_->filePath(QStringLiteral("gone")));
        store_->setValue(keys::VaultDir, QFile::decodeName(gone));
        const auto defaultVault = folder("default") + "/";
        OptionsPage page(*options_, *store_, exe_, defaultVault, *notifier_);
        // Until the stored value is loaded, the default given to the constructor applies. Loading
        // replaces it with the stored folder, even though that folder does not exist.
        QCOMPARE(vaultFolder(), defaultVault);
        load();
        page.firstActivation();
        QCOMPARE(vaultFolder(), gone + "/");

        // The chooser below captures this variable by reference, so assigning to it later changes
        // what the next call returns. The first answer names a folder that does not exist.
        QString answer = QFile::decodeName(gone + "/still");
        QStringList titles, starts;
        page.setFolderChooser([&](QWidget*, const QString& title, const QString& start) {
            titles << title;
            starts << start;
            return answer;
        });
        int opened = 0;
        page.setFolderOpener([&](const QByteArray&) { ++opened; });
        child<QToolButton>(page, "OPT_Button_SelectVault")->click();
        QCOMPARE(titles, QStringList{QStringLiteral("Select a folder as new Backup Directory")});
        QCOMPARE(child<QLineEdit>(page, "OPT_Edit_VaultDir")->text(), answer);
        // The box shows the chosen text, but the folder in use stays the old one, because
        // "gone/still" does not exist. The text and the folder can therefore differ.
        QCOMPARE(vaultFolder(), gone + "/");
        page.openVaultFolder();
        // The folder in use is missing, so the opener must not have been called.
        QCOMPARE(opened, 0);

        // Backup mode with a box that names no folder asks for one.
        child<QRadioButton>(page, "OPT_RadioButton_MoveToVault")->click();
        QCOMPARE(titles.size(), 1);  // choosing the mode alone asks nothing
        const auto chosen = folder("chosen");
        answer = QFile::decodeName(chosen);
        // The box still holds "gone/still", so this call brings up the chooser a second time. It
        // now answers with an existing folder, and the check succeeds.
        QVERIFY(page.checkBackupFolder());
        QCOMPARE(titles.size(), 2);
        // The folder is kept with a closing slash although the chooser returned it without one.
        QCOMPARE(vaultFolder(), chosen + "/");
        page.openVaultFolder();
        QCOMPARE(opened, 1);

        // The chooser starts in the backup folder when it exists, else in the home folder,
        // never in the working folder.
        answer.clear();  // cancelled
        child<QToolButton>(page, "OPT_Button_SelectVault")->click();
        // The first two calls came while "gone/" was the backup folder, so they started in the
        // home folder; the third came after "chosen/" had been taken. The empty answer to that
        // third call leaves the folder as it was.
        QCOMPARE(starts, (QStringList{QDir::homePath(), QDir::homePath(), QFile::decodeName(chosen + "/")}));
        QCOMPARE(vaultFolder(), chosen + "/");
    }

    // An empty string that is stored differs from a missing value: it overrides the default given
    // to the constructor, and the folder stays empty after activation. Only checkBackupFolder()
    // fills in the default, in the box and in the options alike.
    void anEmptyBackupBoxTakesTheDefault()
    {
        const auto defaultVault = folder("default") + "/";
        store_->setValue(keys::VaultDir, QString());
        OptionsPage page(*options_, *store_, exe_, defaultVault, *notifier_);
        load();
        page.firstActivation();
        QCOMPARE(vaultFolder(), QByteArray());
        QVERIFY(page.checkBackupFolder());
        QCOMPARE(child<QLineEdit>(page, "OPT_Edit_VaultDir")->text(), QFile::decodeName(defaultVault));
        QCOMPARE(vaultFolder(), defaultVault);
    }

    void choosingASoundFileRevealsTheSoundControls()
    {
        folder("exe/data/sounds");
        // QFile::copy() does not create folders, so this one has to exist before the sound is
        // copied into it.
        folder("music");
        const auto chime = dir_->filePath(QStringLiteral("music/chime.wav"));
        // A real sound file is needed because prepareSound() is expected to succeed on it further
        // down.
        QFile::copy(QStringLiteral(ZENDRIK_SHIPPED_SOUND), chime);
        OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
        load();
        page.firstActivation();
        QString startFolder, filter;
        page.setFileChooser([&](QWidget*, const QString& folder, const QString& f) {
            startFolder = folder;
            filter = f;
            return chime;
        });
        child<QToolButton>(page, "OPT_Button_SelectSound")->click();
        // The chooser starts in the folder of the current sound, which is still the default in
        // data/sounds at this point.
        QCOMPARE(startFolder, QFile::decodeName(exe_ + "data/sounds/"));
        QCOMPARE(filter, QStringLiteral("Audio Files (*.wav *.mp3);;All Files (*)"));
        // Nobody ticked the box: choosing a file turns the sound on by itself, and that reveals
        // the row checked below.
        QVERIFY(options_->value().playSoundWhenDone);
        QCOMPARE(options_->value().soundFile, chime);
        QCOMPARE(page.soundFolder(), QFile::encodeName(dir_->filePath(QStringLiteral("music/"))));
        for (const char* name : {"OPT_Edit_SoundToPlay", "OPT_Button_PlaySound", "OPT_Button_StopSound"})
            QVERIFY2(!child<QWidget>(page, name)->isHidden(), name);
        QVERIFY(page.prepareSound());
        child<QToolButton>(page, "OPT_Button_PlaySound")->click();  // no audio device here: nothing
        child<QToolButton>(page, "OPT_Button_StopSound")->click();

        // Choosing the file had ticked the box, so this click clears it and the row hides again.
        child<QCheckBox>(page, "OPT_CheckBox_PlaySoundWhenSearchDone")->click();
        QVERIFY(child<QWidget>(page, "OPT_Button_PlaySound")->isHidden());
    }

    // The stored list is read up to its first empty entry and compared without regard to case.
    // "/ETC" and "/Usr" check "/etc" and "/usr", while "/tmp/" behind the gap is lost and "/opt"
    // was never listed.
    void protectDirsWithAGapAndAnotherCase()
    {
        store_->writeProtectDirs({"/ETC", "/Usr", "", "/tmp/"}, true);
        OptionsIIPage page(*options_, *store_, *notifier_);
        load();
        page.firstActivation();
        page.loadProtectedFolders({"/etc", "/opt", "/tmp/", "/usr"});
        QCOMPARE(checks(page), (std::vector<bool>{true, false, false, true}));
        QCOMPARE(options_->value().protectedPrefixes, (std::vector<std::string>{"/etc", "/usr"}));
        // Loading writes the list back in the spelling of the folders passed in, without the gap.
        QCOMPARE(*store_->protectDirs(), (QStringList{"/etc", "/usr"}));
    }

    // Switching protection off empties the prefixes in use but leaves the list in the store, so
    // switching it on again brings back the same selection.
    void uncheckingTheProtectionKeepsTheStoredSet()
    {
        OptionsIIPage page(*options_, *store_, *notifier_);
        load();
        page.firstActivation();
        page.loadProtectedFolders({"/etc", "/opt", "/usr"});
        const OptionsValue& o = options_->value();
        auto* list = child<QListWidget>(page, "OPT_CheckList_IgnoredDirs");
        // Item 1 is "/opt". Setting the state in code emits itemChanged just as a user's click
        // would, so the options and the store follow at once.
        list->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(o.protectedPrefixes, (std::vector<std::string>{"/etc", "/usr"}));
        QCOMPARE(*store_->protectDirs(), (QStringList{"/etc", "/usr"}));

        auto* protect = child<QCheckBox>(page, "OPT_CheckBox_IgnoredDirs");
        protect->click();
        QVERIFY(o.protectedPrefixes.empty());
        QVERIFY(!o.protectFolders);
        QVERIFY(!o.protectedListEnabled);
        QVERIFY(!list->isEnabled());
        // The stored list must survive here although no prefix is in force; emptying it would lose
        // the user's selection at the next start.
        QCOMPARE(*store_->protectDirs(), (QStringList{"/etc", "/usr"}));

        protect->click();
        QVERIFY(list->isEnabled());
        QVERIFY(o.protectFolders && o.protectedListEnabled);
        QCOMPARE(o.protectedPrefixes, (std::vector<std::string>{"/etc", "/usr"}));
        QVERIFY(page.protectedFoldersChanged());
    }

    // A stored list with nothing checked must not be taken for a missing one. A missing list
    // checks the folders by default, as on the first start, and would undo the user's choice.
    void uncheckedFoldersStayUncheckedAfterARestart()
    {
        {
            OptionsIIPage page(*options_, *store_, *notifier_);
            page.loadProtectedFolders({"/etc", "/usr"});
            auto* list = child<QListWidget>(page, "OPT_CheckList_IgnoredDirs");
            list->item(0)->setCheckState(Qt::Unchecked);
            list->item(1)->setCheckState(Qt::Unchecked);
        }
        // Writes pending values to the file before a second store opens it.
        store_->sync();
        SettingsStore again(store_->fileName());
        // A fresh options object stands for the new run, so the result can only come from the
        // file.
        Options options;
        OptionsIIPage page(options, again, *notifier_);
        page.loadProtectedFolders({"/etc", "/usr"});
        QCOMPARE(checks(page), (std::vector<bool>{false, false}));
        QVERIFY(options.value().protectedPrefixes.empty());
    }

    void colourButtonsOfferAPaletteAndTheDialog()
    {
        OptionsIIPage page(*options_, *store_, *notifier_);
        load();
        // Created after load(), so that only the colour changes below are counted.
        QSignalSpy changes(options_.get(), &Options::changed);
        auto* button = child<ColourButton>(page, "OPT_ColorBG_File");
        // The swatch buttons carry their palette index in their object name, so "swatch7" must
        // deliver the colour at index 7.
        const auto pick = ColourButton::paletteColours().at(7);
        button->menu()->findChild<QToolButton*>(QStringLiteral("swatch7"))->click();
        QCOMPARE(options_->value().colours.fileBackground, pick);

        QColor offered;
        // Replaces the modal dialog, which would otherwise wait for a user. It notes the colour it
        // was started with, which must be the one just picked from the palette.
        button->setColourDialog([&](const QColor& start, QWidget*) {
            offered = start;
            return QColor::fromRgb(0x445566);
        });
        QCOMPARE(button->otherAction()->text(), QStringLiteral("&Other..."));
        button->otherAction()->trigger();
        QCOMPARE(offered, pick);
        QCOMPARE(options_->value().colours.fileBackground, QColor::fromRgb(0x445566));
        button->setColourDialog([](const QColor&, QWidget*) { return QColor(); });  // cancelled
        button->otherAction()->trigger();
        QCOMPARE(options_->value().colours.fileBackground, QColor::fromRgb(0x445566));
        // The swatch and the accepted dialog give one change each. The cancelled dialog, which
        // returned an invalid colour, must neither alter the option nor emit a signal.
        QCOMPARE(changes.count(), 2);

        save();
        QCOMPARE(SettingsStore(store_->fileName()).value(keys::FileBackgroundColour), QColor::fromRgb(0x445566));
    }

    void hintsFollowTheMouse()
    {
        OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
        OptionsIIPage second(*options_, *store_, *notifier_);
        QSignalSpy hints(&page, &OptionsPage::hintRequested);
        QSignalSpy secondHints(&second, &OptionsIIPage::hintRequested);
        // The events are sent straight to the widgets, so the test needs neither a real pointer
        // nor a shown window.
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(child<QWidget>(page, "OPT_CheckBox_MinimizeOnSearch"), &enter);
        QApplication::sendEvent(child<QWidget>(page, "OPT_CheckBox_MinimizeOnSearch"), &leave);
        QApplication::sendEvent(child<QWidget>(page, "OPT_Edit_VaultDir"), &enter);
        QApplication::sendEvent(child<QWidget>(page, "OPT_Edit_VaultDir"), &leave);
        // Four events lead to three hints: no empty one comes between the two texts, and an empty
        // one at the end clears the display.
        const QStringList expected{QStringLiteral("Application will be minimized when search is running."),
                                   QStringLiteral("Select backup directory"), QString()};
        QStringList seen;
        for (const auto& args : hints)
            seen << args.at(0).toString();
        QCOMPARE(seen, expected);

        QApplication::sendEvent(child<QWidget>(second, "OPT_Color_Group"), &enter);
        // The colour buttons share one general hint; the brackets add the row and the column that
        // tell them apart.
        QCOMPARE(secondHints.at(0).at(0).toString(),
                 QStringLiteral("Change colors to customize results view (Group Info, Text Color)"));
    }

    // Picks German as a user would and then checks three things: the pick is stored without
    // save(), controls and hints change on pages that already exist, and the language file matches
    // the registered texts number for number.
    void germanTranslatesEveryTextAndAPickIsStoredAtOnce()
    {
        manager_->registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng");
        OptionsPage page(*options_, *store_, exe_, {}, *notifier_);
        OptionsIIPage second(*options_, *store_, *notifier_);
        page.languageCombo()->addItems({QStringLiteral("English"), QStringLiteral("Deutsch")});
        QSignalSpy picked(&page, &OptionsPage::languagePicked);
        // Emits the signal that a user's pick would send, since setting the current index in code
        // does not emit activated(). The index comes from the manager because the page has to turn
        // it back into the language id.
        emit page.languageCombo()->activated(manager_->indexOfLanguageId(1031));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toInt(), 1031);
        QCOMPARE(SettingsStore(store_->fileName()).value(keys::LanguageID), 1031);

        QCOMPARE(child<QCheckBox>(page, "OPT_CheckBox_MinimizeOnSearch")->text(),
                 QStringLiteral("Bei der Suche minimieren."));
        QCOMPARE(hintOf(child<QWidget>(page, "OPT_Edit_VaultDir")), QStringLiteral("Sicherungsverzeichnis wählen"));
        QCOMPARE(hintOf(child<QWidget>(second, "OPT_Color_File")),
                 QStringLiteral("Farben der Ergebnisansicht anpassen (Doppelte Dateien, Textfarbe)"));
        // Compares both ways: the loop finds registered numbers that the German section lacks, and
        // the size check after it finds German entries that no page registers.
        for (const auto* controller : {&page.languageController(), &second.languageController()}) {
            const auto german = manager_->windowTexts(controller->section().toStdString());
            QVERIFY(german.has_value());
            // Matches lines that begin with eight digits and an equals sign; the multiline option
            // lets the anchor match after each line break. toInt() then drops the leading zeros,
            // so "00000012" becomes 12.
            const QRegularExpression line(QStringLiteral("^(\\d{8})="), QRegularExpression::MultilineOption);
            int registered = 0;
            // The count goes up in the loop header, once for each matched line, and is compared
            // with the size of the German section below.
            for (auto it = line.globalMatch(controller->sectionTemplate()); it.hasNext(); ++registered) {
                const int number = it.next().captured(1).toInt();
                QVERIFY2(german->count(number), qPrintable(controller->section() + QString::number(number)));
            }
            QCOMPARE(static_cast<int>(german->size()), registered);
        }
    }

private:
    // What the main window does when it is first shown and when it closes.
    void load() { options_->set(readOptions(*store_, options_->value())); }
    // Syncs at once because the tests go on to open a second store on the same file.
    void save()
    {
        writeOptions(options_->value(), *store_);
        store_->sync();
    }
    // Returns a reference into the live options, so each call sees the current folder.
    const QByteArray& vaultFolder() const { return options_->value().vaultFolder; }

    // Finds a control by object name and type at any depth below the page. A control of another
    // type under that name counts as missing too. qFatal() ends the whole run with the name, where
    // a null pointer would crash without saying which control was meant.
    template <typename W>
    static W* child(QWidget& page, const char* name)
    {
        auto* widget = page.findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // Gives the check marks in the order in which the page lists its folders, so that a test can
    // compare them in one step.
    static std::vector<bool> checks(const OptionsIIPage& page)
    {
        std::vector<bool> marks;
        for (const auto& folder : page.protectedFolders())
            marks.push_back(folder.checked);
        return marks;
    }

    // Creates the folder with its missing parents and returns its path in the file system's
    // encoding. The path has no closing slash, so callers add one where the code under test
    // expects it. An existing folder is no error.
    QByteArray folder(const char* name) const
    {
        const auto path = dir_->filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return QFile::encodeName(path);
    }

    // Declared in the order in which they depend on each other; destruction in reverse would
    // follow the same order as cleanup().
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<lang::LanguageManager> manager_;
    std::unique_ptr<lang::LanguageNotifier> notifier_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Options> options_;
    QByteArray exe_;
};

// Supplies a main() with the QApplication that widgets need, and runs the private slots as tests.
QTEST_MAIN(OptionsPagesTest)
#include "options_pages_test.moc"
