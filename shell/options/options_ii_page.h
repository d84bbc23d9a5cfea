#pragma once
// The "Options II" page: the protected folders (a search skips every checked one while
// "Protect System Folders" is on) and the colours of the result tree.
//
// The main window calls loadSettings when it is first shown, firstActivation at its first
// activation, loadProtectedFolders when the results window is created, saveSettings
// when it closes. The protected folders are written to the store whenever they change.

#include "protected_folders.h"

#include <QColor>
#include <QWidget>

#include <string>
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
}
namespace zendrik::settings {
class SettingsStore;
}

namespace zendrik::options {

class ColourButton;
class HintSource;

class OptionsIIPage : public QWidget {
    Q_OBJECT
public:
    OptionsIIPage(settings::SettingsStore& store, lang::LanguageNotifier& notifier, QWidget* parent = nullptr);
    ~OptionsIIPage() override;

    void loadSettings();
    void firstActivation();
    void saveSettings();

    // Fills the list with the folders, checks the stored ones (all when none are stored)
    // and applies them.
    void loadProtectedFolders(const std::vector<QByteArray>& folders);
    void loadProtectedFolders();  // this system's folders

    // The prefixes a search skips; empty when the protection is off.
    const std::vector<std::string>& ignoreList() const { return ignore_; }
    std::vector<settings::ProtectedFolder> protectedFolders() const;
    bool protectionOn() const;
    bool protectedFoldersChanged() const { return changed_; }

    QColor groupTextColour() const;
    QColor groupBackgroundColour() const;
    QColor fileTextColour() const;
    QColor fileBackgroundColour() const;

    lang::LanguageController& languageController() const { return *controller_; }

signals:
    void hintRequested(const QString& text);
    void ignoreListChanged();
    void coloursChanged();
    void previousOptionsRequested();

private:
    void build();
    void registerTexts();
    void retranslate();
    void applyProtectedFolders();
    void protectToggled(bool on);
    void folderMarkChanged(QListWidgetItem* item);

    settings::SettingsStore& store_;
    lang::LanguageNotifier& notifier_;
    lang::LanguageController* controller_ = nullptr;
    HintSource* hints_ = nullptr;
    std::vector<std::string> ignore_;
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
