#pragma once
// The main window: a skinned, borderless window with the logo, the navigation column
// with its hint area and help menu, and the content area that shows one page at a
// time. It hosts the option pages and the windows of the other parts, creates them
// in a staged start, and closes only once the engine has wound down.

#include "about_box.h"
#include "hosted_windows.h"
#include "main_window_decisions.h"
#include "options_value.h"
#include "project_state.h"

#include <QByteArray>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zendrik::chrome {
class TSkinButton;
class TSkinnedFrame;
}
namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}
namespace zendrik::options {
class HintSource;
class OptionsIIPage;
class OptionsPage;
}
namespace zendrik::screensaver {
class ScreensaverInhibitor;
}
namespace zendrik::settings {
class SettingsStore;
}

namespace zendrik::mainwindow {

class TkvxFileDup : public QWidget {
    Q_OBJECT
public:
    // Asks a Yes/No question with a warning icon; returns the button pressed.
    using Asker = std::function<QMessageBox::StandardButton(const QString& text, const QString& caption)>;
    // Tells of a failure with a warning icon and an OK button.
    using Warner = std::function<void(const QString& text)>;

    TkvxFileDup(settings::SettingsStore& store, QByteArray exeFolder, lang::LanguageNotifier& notifier,
                TOperationState& state = ProjectState, QWidget* parent = nullptr);
    ~TkvxFileDup() override;

    // The commands of a window that is missing stay off.
    void setHostedWindows(HostedWindows hosted);
    void setAsker(Asker asker) { ask_ = std::move(asker); }
    void setWarner(Warner warner) { warn_ = std::move(warner); }

    // Page switching and the navigation column.
    void ShowPage(Page page);
    Page CurrentPage() const { return page_; }
    void SetNavButtonDown(NavButton button);
    NavButton NavButtonDown() const { return navDown_; }
    void ShowResults();
    void ShowHintText(const QString& text);
    const QString& LastHintText() const { return lastHintText_; }
    // shiftDown: the Shift key was held, which keeps the previous choice of folders.
    void NewSearch(bool shiftDown);

    // The hosted windows, each made once.
    void CreateFolderPicker();
    void CreateProgressWindow();
    void CreateResultsWindow();
    void CreateUpdatePage();
    bool FolderPickerCreated() const { return folderPickerCreated_; }
    bool ProgressWindowCreated() const { return progressWindowCreated_; }
    bool ResultsWindowCreated() const { return resultsWindowCreated_; }
    bool UpdatePageCreated() const { return updatePageCreated_; }

    // Follows the screensaver option; the search session holds it while a search runs.
    screensaver::ScreensaverInhibitor& Screensaver() const { return *screensaver_; }
    // The options of this run: the option pages edit them, the other windows read them.
    settings::Options& RunOptions() { return options_; }

    // The work-area-filling state and keeping the window reachable.
    bool Maximized() const;
    void ApplyMaximized(bool maximized);
    void KeepOnScreen();

    // Texts built by code, after every language switch.
    void OnLanguageChange();

    bool FirstActivationDone() const { return !firstActivation_; }
    bool StagedStartRunning() const { return stagedTimer_.isActive(); }
    bool WindingDown() const { return closeTimer_.isActive(); }

    // The controls, for the window's tests.
    chrome::TSkinnedFrame& Frame() const { return *frame_; }
    options::OptionsPage& Options() const { return *optionsPage_; }
    options::OptionsIIPage& OptionsII() const { return *optionsIIPage_; }
    QPushButton* NavButtonWidget(NavButton button) const;
    QLabel* HintLabel() const { return hintLabel_; }
    QMenu* HelpMenu() const { return helpMenu_; }
    QAction* AboutAction() const { return aboutAction_; }
    QWidget* WelcomeControl(int index) const { return welcome_[static_cast<std::size_t>(index)]; }
    QStackedWidget* PageControl() const { return pageControl_; }
    QWidget* PageWidget(Page page) const;
    about::TkvxAboutForm* AboutBox() const { return aboutBox_; }
    lang::LanguageController& languageController() const { return *controller_; }

signals:
    // The close was granted: the settings are saved and the program may end.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildHelpMenu();
    void registerTexts();
    void connectControls();
    void placeControls();
    void setupLanguages();
    void FirstActivation();
    void StagedStartTick();
    void CloseTimerTick();
    void StopSearch();
    void ViewResultsClick();
    void SettingsClick();
    void SmartUpdateClick();
    void LogoClick();
    void ShowAbout();
    void OpenQuickStartGuide();
    void MailToFriend();
    void OpenWebPage(std::string_view page);
    void SaveSettingsAndWindowState();
    QWidget* host(const std::function<QWidget*(QWidget*)>& make, Page page);

    settings::SettingsStore& store_;
    QByteArray exeFolder_;
    lang::LanguageNotifier& notifier_;
    TOperationState& state_;
    settings::Options options_;
    HostedWindows hosted_;
    Asker ask_;
    Warner warn_;

    chrome::TSkinnedFrame* frame_ = nullptr;
    lang::LanguageController* controller_ = nullptr;
    options::HintSource* hints_ = nullptr;
    QPushButton* logo_ = nullptr;
    std::array<QPushButton*, 4> navButtons_{};  // New Search, Settings, Smart Update, View Results
    QLabel* hintLabel_ = nullptr;
    QToolButton* aboutLink_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* quickStartAction_ = nullptr;
    QAction* mailAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    std::array<QWidget*, 9> welcome_{};  // three image buttons, then their titles and captions
    options::OptionsPage* optionsPage_ = nullptr;
    options::OptionsIIPage* optionsIIPage_ = nullptr;
    QStackedWidget* pageControl_ = nullptr;
    std::array<QWidget*, 4> pages_{};  // Folders, Processing, Results, WebUpdate
    QPointer<about::TkvxAboutForm> aboutBox_;
    screensaver::ScreensaverInhibitor* screensaver_ = nullptr;

    Page page_ = Page::Welcome;
    NavButton navDown_ = NavButton::None;
    QString lastHintText_;
    QString startLanguageError_;  // told once the window is on screen
    bool firstActivation_ = true;
    bool settingsLoaded_ = false;
    bool folderPickerCreated_ = false;
    bool folderPickerNeedsReset_ = false;
    bool progressWindowCreated_ = false;
    bool resultsWindowCreated_ = false;
    bool protectedFoldersLoaded_ = false;
    bool updatePageCreated_ = false;
    bool closeAllowed_ = false;
    QWidget* folderPicker_ = nullptr;
    QTimer stagedTimer_;
    int stagedTick_ = 0;
    QTimer closeTimer_;
};

}  // namespace zendrik::mainwindow
