#pragma once
// The "Options II" page: the protected folders (a search skips every checked one while
// "Protect System Folders" is on) and the colours of the result tree. The controls edit
// the run's options at once and show them again when someone else changes them; the
// prefixes a search skips are the options' protectedPrefixes.
//
// The main window calls firstActivation at its first activation and loadProtectedFolders
// when the results window is created. The protected folders are written to the store
// whenever they change.

#include "base/settings/protected_folders.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}  // namespace zendrik::lang
namespace zendrik::settings {
class Options;
class SettingsStore;
}  // namespace zendrik::settings

namespace zendrik::options {

class ColourButton;
class HintSource;

class OptionsIIPage : public QWidget {
    Q_OBJECT
public:
    OptionsIIPage(settings::Options& options, settings::SettingsStore& store, lang::LanguageNotifier& notifier,
                  QWidget* parent = nullptr);
    ~OptionsIIPage() override;

    void firstActivation();

    // Fills the list with the folders, checks the stored ones (all when none are stored)
    // and applies them.
    void loadProtectedFolders(const std::vector<QByteArray>& folders);
    void loadProtectedFolders();  // this system's folders

    std::vector<settings::ProtectedFolder> protectedFolders() const;
    bool protectedFoldersChanged() const { return changed_; }

    lang::LanguageController& languageController() const { return *controller_; }

signals:
    void hintRequested(const QString& text);
    void previousOptionsRequested();

private:
    void build();
    void registerTexts();
    void retranslate();
    // Puts the options into the controls.
    void showOptions();
    void applyProtectedFolders();
    void protectToggled(bool on);
    void folderMarkChanged(QListWidgetItem* item);

    settings::Options& options_;
    settings::SettingsStore& store_;
    lang::LanguageNotifier& notifier_;
    lang::LanguageController* controller_ = nullptr;
    HintSource* hints_ = nullptr;
    bool changed_ = false;  // the user changed the folders: the next apply rewrites the store

    QGroupBox* securityPanel_ = nullptr;
    QCheckBox* protect_ = nullptr;
    QListWidget* folderList_ = nullptr;
    QGroupBox* colourPanel_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* textColourLabel_ = nullptr;
    QLabel* backgroundLabel_ = nullptr;
    ColourButton* groupText_ = nullptr;
    ColourButton* groupBackground_ = nullptr;
    ColourButton* fileText_ = nullptr;
    ColourButton* fileBackground_ = nullptr;
    QPushButton* previousOptions_ = nullptr;
};

}  // namespace zendrik::options
