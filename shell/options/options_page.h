#pragma once
// The "Options" page: general settings (language, update check, screensaver, minimise,
// bring to front, results screen, notification sound) and the file deletion behaviour
// (removal mode, backup folder, last-file protection, preserved paths). Every control edits
// the run's options at once and shows them again when someone else changes them.
//
// The main window calls firstActivation at its first activation.

#include <QByteArray>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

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
}  // namespace zendrik::lang
namespace zendrik::settings {
class Options;
class SettingsStore;
struct OptionsValue;
}  // namespace zendrik::settings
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

    OptionsPage(settings::Options& options, settings::SettingsStore& store, QByteArray exeFolder,
                QByteArray defaultVaultFolder, lang::LanguageNotifier& notifier, QWidget* parent = nullptr);
    ~OptionsPage() override;

    void firstActivation();

    // The language drop-down; the main window fills it (SetupLanguages).
    QComboBox* languageCombo() const { return languageCombo_; }

    // The backup folder in use is the options' vaultFolder, derived here from the box.
    QByteArray defaultVaultFolder() const { return defaultVaultFolder_; }
    void setVaultFolder(const QString& text);
    void selectVaultFolder();
    void openVaultFolder();
    // The check before each backup run; true when the backup folder then exists.
    bool checkBackupFolder();
    bool optionsReady() const { return optionsReady_; }

    // The notification sound.
    QByteArray soundFolder() const { return soundFolder_; }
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
    // Puts the options into the controls.
    void showOptions();
    // The check boxes, each with the option it shows; the removal modes in DeleteMode order.
    std::array<std::pair<QCheckBox*, bool settings::OptionsValue::*>, 8> flagBoxes() const;
    std::array<QRadioButton*, 3> modeButtons() const { return {moveToBin_, permaDel_, moveToVault_}; }

    settings::Options& options_;
    settings::SettingsStore& store_;
    lang::LanguageNotifier& notifier_;
    lang::LanguageController* controller_ = nullptr;
    HintSource* hints_ = nullptr;
    sound::NotificationSound* sound_ = nullptr;

    QByteArray exeFolder_;
    QByteArray defaultVaultFolder_;
    QByteArray soundFolder_;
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
