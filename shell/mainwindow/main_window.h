#pragma once
// The main window: a skinned, borderless window with the navigation column on the left
// and the content area that shows one page at a time: the Welcome page, the option
// pages, and the pages of the windows other components build (the search's windows and
// the update page), made in a staged start. It only navigates: the rules between those
// windows stay with them. It closes only once the engine has wound down.

#include "shell/about/about_box.h"
#include "base/host/hosted_window.h"
#include "base/host/page_host.h"
#include "shell/mainwindow/main_window_decisions.h"
#include "base/settings/options_value.h"
#include "engine/project_state.h"
#include "base/host/search_host.h"

#include <QByteArray>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace zendrik::chrome {
class SkinnedFrame;
}
namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}  // namespace zendrik::lang
namespace zendrik::options {
class HintSource;
class OptionsIIPage;
class OptionsPage;
}  // namespace zendrik::options
namespace zendrik::screensaver {
class ScreensaverInhibitor;
}
namespace zendrik::settings {
class SettingsStore;
}

namespace zendrik::mainwindow {

class CloseGuard;
class HostedPages;
class NavigationColumn;
class WelcomePage;

class MainWindow : public QWidget, public PageHost {
    Q_OBJECT
public:
    // Asks a Yes/No question with a warning icon; returns the button pressed.
    using Asker = std::function<QMessageBox::StandardButton(const QString& text, const QString& caption)>;
    // Tells of a failure with a warning icon and an OK button.
    using Warner = std::function<void(const QString& text)>;

    MainWindow(settings::SettingsStore& store, QByteArray exeFolder, lang::LanguageNotifier& notifier,
               OperationState& state = ProjectState, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows built by other components, none owned here. The pages of a missing
    // window stay empty and its commands stay off.
    void setSearchHost(SearchHost* search);
    void setUpdatePage(HostedWindow* updatePage);
    // Shows the mail-to-a-friend window.
    void setMailToFriend(std::function<void()> show);
    void setAsker(Asker asker) { ask_ = std::move(asker); }
    void setWarner(Warner warner) { warn_ = std::move(warner); }

    // Page switching and the navigation column.
    void ShowPage(Page page);
    Page CurrentPage() const { return page_; }
    void SetNavButtonDown(NavButton button);
    NavButton NavButtonDown() const { return navDown_; }
    void ShowResults();
    // The Welcome page with every navigation button released.
    void ShowWelcome();
    void ShowHintText(const QString& text);
    const QString& LastHintText() const { return lastHintText_; }
    // shiftDown: the Shift key was held, which keeps the previous choice of folders.
    void NewSearch(bool shiftDown);

    // Locks (false) or unlocks (true) the commands that would start other work while a
    // selection, removal, copy or move runs: Settings and both New Search buttons.
    void SetResultsEnabled(bool value);
    bool CommandsEnabled() const { return commandsEnabled_; }

    // Follows the screensaver option; the search session holds it while a search runs.
    screensaver::ScreensaverInhibitor& Screensaver() const { return *screensaver_; }
    // The options of this run: the option pages edit them, the other windows read them.
    settings::Options& RunOptions() { return options_; }

    void prepareFolderPicker() override;
    void prepareSearchWindows() override;
    NavigationCommands navigationCommands() const override;

    // Texts built by code, after every language switch.
    void OnLanguageChange();

    bool FirstActivationDone() const { return !firstActivation_; }
    bool WindingDown() const;

    // The frame, with the work-area-filling state and keeping the window reachable.
    chrome::SkinnedFrame& Frame() const { return *frame_; }
    // The controls, for the window's tests.
    options::OptionsPage& Options() const { return *optionsPage_; }
    options::OptionsIIPage& OptionsII() const { return *optionsIIPage_; }
    NavigationColumn& Navigation() const { return *navigation_; }
    QPushButton* NavButtonWidget(NavButton button) const;
    WelcomePage& Welcome() const { return *welcome_; }
    HostedPages& PageControl() const { return *pageControl_; }
    about::AboutBox* AboutBox() const { return aboutBox_; }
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
    void registerTexts();
    void connectControls();
    void placeControls();
    void setupLanguages();
    void FirstActivation();
    // Asks whether to go on although a search is running; true on Yes.
    bool AskAboutRunningSearch(const char* captionId, const char* questionId);
    // Asks whether to close although a search, removal, copy or move is running; true on Yes.
    bool AskBeforeClosing();
    bool AskAboutRunningWork(const char* captionId, const char* busyId, const char* questionId);
    void StopSearch();
    // The first showing of the Results page on a window its user has not sized: the window grows
    // to the width the page wants, within the screen's available area.
    void GrowForResults();
    void NavClick(NavButton button);
    void ViewResultsClick();
    void ShowAbout();
    void MailToFriend();
    void SaveSettingsAndWindowState();

    settings::SettingsStore& store_;
    QByteArray exeFolder_;
    lang::LanguageNotifier& notifier_;
    OperationState& state_;
    settings::Options options_;
    std::function<void()> mailToFriend_;
    Asker ask_;
    Warner warn_;

    chrome::SkinnedFrame* frame_ = nullptr;
    lang::LanguageController* controller_ = nullptr;
    options::HintSource* hints_ = nullptr;
    CloseGuard* closeGuard_ = nullptr;
    NavigationColumn* navigation_ = nullptr;
    WelcomePage* welcome_ = nullptr;
    options::OptionsPage* optionsPage_ = nullptr;
    options::OptionsIIPage* optionsIIPage_ = nullptr;
    HostedPages* pageControl_ = nullptr;
    QPointer<about::AboutBox> aboutBox_;
    screensaver::ScreensaverInhibitor* screensaver_ = nullptr;

    Page page_ = Page::Welcome;
    NavButton navDown_ = NavButton::None;
    QString lastHintText_;
    QString startLanguageError_;  // told once the window is on screen
    bool commandsEnabled_ = true;
    bool placementStored_ = false;  // the window came up in a size of the user's
    bool grownForResults_ = false;
    bool firstActivation_ = true;
    bool settingsLoaded_ = false;
};

}  // namespace zendrik::mainwindow
