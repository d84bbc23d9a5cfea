#pragma once
// One search at a time, from the start command to the hand-off of its groups: the session
// owns the worker of the running search, carries its notifications to the main thread
// (where they run while the worker waits), refreshes the progress window from the shared
// counters on a timer, carries pause and stop to the worker, and winds the search up: the
// result tree and the sound; its host switches the pages and the window as the options ask.
//
// A search never starts while the previous one is still winding down, so two workers never
// share the operation state.

#include "base/host/hosted_window.h"
#include "results/core/pump_throttle.h"
#include "base/screensaver/screensaver_inhibitor.h"
#include "base/host/search_host.h"
#include "search/search_clock.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QString;

namespace zendrik {
class ScanThread;
struct OperationState;
}  // namespace zendrik
namespace zendrik::lang {
class LanguageNotifier;
}
namespace zendrik::settings {
class Options;
}
namespace zendrik {
struct SearchOutcome;
}

namespace zendrik::search {

class FolderPicker;
class ProgressWindow;

// What a search asks of the desktop, so that a test can stand in for it.
struct SearchServices {
    std::function<void(const QString& file)> playSound;
    // An information box with an OK button.
    std::function<void(const QString& text)> inform;
    // Milliseconds on a monotonic clock: the elapsed time and the pauses are measured with it.
    std::function<int64_t()> now = results::MonotonicMs;
};

class SearchSession : public mainwindow::SearchHost {
    Q_OBJECT
public:
    SearchSession(settings::Options& options, screensaver::ScreensaverInhibitor& screensaver, OperationState& state,
                  lang::LanguageNotifier& notifier, SearchServices services);
    // Stops a search that still runs and waits for its worker.
    ~SearchSession() override;

    mainwindow::HostedWindow* folderPicker() override { return &pickerHost_; }
    mainwindow::HostedWindow* progressWindow() override { return &progressHost_; }
    mainwindow::HostedWindow* resultsWindow() override;
    bool isFinished() const override;
    void stop() override { StopSearch(); }
    void resetFolderSelection() override;

    // Nothing runs or winds down, and the results window is not locked by one of its commands:
    // a new search may start.
    bool CanStart() const;
    // The start command over the chosen paths (bytes): the protected ones are left out, and
    // when nothing is left the user is told so. False when no search started.
    bool StartSearch(const std::vector<std::string>& chosen);
    // The start command of the Folders page: the picker's checked files and folders.
    bool StartSearch();
    // Folders given to the program (bytes): ticked in the picker where it shows them, and searched.
    bool SearchGivenPaths(const std::vector<std::string>& paths);
    std::vector<std::string> BuildSearchList() const;
    void StopSearch();
    void StateMessage(const char* constant);

    // nullptr until the host has put them on their pages.
    ProgressWindow* Progress() const;
    FolderPicker* Picker() const;
    // The page the results are shown on, made and wired by the program's assembly.
    void setResultsPage(mainwindow::HostedWindow* page) { resultsPage_ = page; }

public slots:
    // The results window locked (a command of it runs) or unlocked: no search starts meanwhile.
    void followResultsLock(bool enabled);
    const SearchClock& Clock() const { return clock_; }

signals:
    // CanStart() changed.
    void startableChanged(bool startable);
    // A search has begun: what the last one found is void.
    void resultsVoided();
    // A search has ended: what it found, for the results window to take (its records too).
    void outcomeReady(zendrik::SearchOutcome& outcome);

private:
    // A window this session makes on the page the main window gives it.
    struct WindowMaker : mainwindow::HostedWindow {
        explicit WindowMaker(std::function<QWidget*(QWidget*)> make) : make_(std::move(make)) {}
        QWidget* create(QWidget* page) override { return make_(page); }
        std::function<QWidget*(QWidget*)> make_;
    };

    QWidget* makeProgressWindow(QWidget* page);
    QWidget* makeFolderPicker(QWidget* page);

    void Scan(std::vector<std::string> fileList);
    void BeforeScan();
    void AfterScan(ScanThread& worker);
    void UpdateScan();
    void StatusbarFill();
    void OnThreadWorkerProgress(ScanThread& sender);
    // Runs a worker's notification on the main thread while the worker waits.
    void RunOnMainThread(const std::function<void()>& call);

    settings::Options& options_;
    screensaver::ScreensaverInhibitor& screensaver_;
    OperationState& state_;
    lang::LanguageNotifier& notifier_;
    SearchServices services_;
    SearchClock clock_;
    results::PumpThrottle refreshGate_;  // the progress window refreshes at most every 30 ms
    WindowMaker progressHost_{[this](QWidget* page) { return makeProgressWindow(page); }};
    WindowMaker pickerHost_{[this](QWidget* page) { return makeFolderPicker(page); }};
    mainwindow::HostedWindow* resultsPage_ = nullptr;
    bool resultsUnlocked_ = true;
    QPointer<ProgressWindow> progress_;
    QPointer<FolderPicker> picker_;
    std::unique_ptr<ScanThread> scanThread_;
    QTimer UpdateScanTimer;
    screensaver::ScreensaverInhibitor::Hold screensaverHold_;
    bool closing_ = false;
};

}  // namespace zendrik::search
