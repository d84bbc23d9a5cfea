#pragma once
// The "Options" page: general settings (language, update check, screensaver, minimise,
// bring to front, results screen, notification sound) and the file deletion behaviour
// (removal mode, backup folder, last-file protection, preserved paths). Every control is
// the setting itself: changes apply at once; saveSettings writes them all to the store.
//
// The main window calls, in this order: loadSettings when it is first shown,
// firstActivation at its first activation, saveSettings when it closes.

#include "delete_mode.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}
namespace zendrik::settings {
class SettingsStore;
}
namespace zendrik::sound {
class NotificationSound;
}

namespace zendrik::options {

class HintSource;

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    // Ask the user for a folder (titled, starting folder) or a sound file (starting folder,
    // filter); empty when cancelled. Open a folder in the file manager.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& folder)>;
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;
    using FolderOpener = std::function<void(const QByteArray& folder)>;

    OptionsPage(settings::SettingsStore& store, QByteArray exeFolder, QByteArray defaultVaultFolder,
                lang::LanguageNotifier& notifier, QWidget* parent = nullptr);
    ~OptionsPage() override;

    void loadSettings();
    void firstActivation();
    void saveSettings();

    // The language drop-down; the main window fills it (SetupLanguages).
    QComboBox* languageCombo() const { return languageCombo_; }

    bool autoUpdate() const;
    bool disableScreensaver() const;
    bool minimizeOnSearch() const;
    bool bringToFront() const;
    bool skipResultsScreen() const;
    void setSkipResultsScreen(bool skip);  // kept in step with the progress window's box
    bool playSoundWhenDone() const;
    bool protectLastFileInGroup() const;
    bool preservePaths() const;

    // Removal mode, read again before each removal.
    settings::DeleteMode updateDeleteMode();
    settings::DeleteMode deleteMode() const { return deleteMode_; }

    // The backup folder, with a trailing '/', empty when none.
    QByteArray vaultFolder() const { return vaultFolder_; }
    QByteArray defaultVaultFolder() const { return defaultVaultFolder_; }
    void setVaultFolder(const QString& text);
    void selectVaultFolder();
    void openVaultFolder();
    // The check before each backup run; true when the backup folder then exists.
    bool checkBackupFolder();
    bool optionsReady() const { return optionsReady_; }

    // The notification sound.
    QByteArray soundFolder() const { return soundFolder_; }
    QString soundFile() const;
    void initSoundSettings();
    void updateSoundControls();
    void selectSound();
    bool prepareSound();
    void playSound();  // plays only when the file can be played; never a message
    void stopSound();
    sound::NotificationSound& notificationSound() const { return *sound_; }

    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setFolderOpener(FolderOpener opener) { openFolder_ = std::move(opener); }

    lang::LanguageController& languageController() const { return *controller_; }

signals:
    void hintRequested(const QString& text);
    void optionsChanged();
    void screensaverOptionToggled(bool disable);
    void skipResultsScreenToggled(bool skip);
    void languagePicked(int languageId);        // after the switch and the store
    void languageFailed(const QString& error);  // a language file that could not be read, named; nothing stored
    void moreOptionsRequested();

private:
    void build();
    void registerTexts();
    void connectControls();
    void watchHints();
    void retranslate();
    void pickLanguage(int index);
    void vaultTextChanged(const QString& text);

    settings::SettingsStore& store_;
    lang::LanguageNotifier& notifier_;
    lang::LanguageController* controller_ = nullptr;
    HintSource* hints_ = nullptr;
    sound::NotificationSound* sound_ = nullptr;

    QByteArray exeFolder_;
    QByteArray defaultVaultFolder_;
    QByteArray vaultFolder_;
    QByteArray soundFolder_;
    settings::DeleteMode deleteMode_ = settings::dmRecycleBin;
    bool optionsReady_ = false;

    FolderChooser chooseFolder_;
    FileChooser chooseFile_;
    FolderOpener openFolder_;

    QGroupBox* generalPanel_ = nullptr;
    QLabel* languageLabel_ = nullptr;
    QComboBox* languageCombo_ = nullptr;
    QCheckBox* autoUpdate_ = nullptr;
    QCheckBox* disableScreensaver_ = nullptr;
    QCheckBox* minimizeOnSearch_ = nullptr;
    QCheckBox* bringToFront_ = nullptr;
    QCheckBox* skipResScreen_ = nullptr;
    QCheckBox* playSound_ = nullptr;
    QLineEdit* soundBox_ = nullptr;
    QToolButton* selectSound_ = nullptr;
    QToolButton* playButton_ = nullptr;
    QToolButton* stopButton_ = nullptr;
    QGroupBox* deletionPanel_ = nullptr;
    QRadioButton* moveToBin_ = nullptr;
    QRadioButton* permaDel_ = nullptr;
    QRadioButton* moveToVault_ = nullptr;
    QLineEdit* vaultBox_ = nullptr;
    QToolButton* selectVault_ = nullptr;
    QToolButton* openVault_ = nullptr;
    QCheckBox* protectLastFile_ = nullptr;
    QCheckBox* keepFilePaths_ = nullptr;
    QPushButton* moreOptions_ = nullptr;
};

}  // namespace zendrik::options
