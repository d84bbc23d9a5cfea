#include "search/search_session.h"

#include "engine/duplicate_groups.h"
#include "engine/elapsed_time.h"
#include "results/qt/error_log.h"
#include "search/folder_picker.h"
#include "search/folder_tree.h"
#include "base/widgets/hint_source.h"
#include "shell/mainwindow/hosted_pages.h"
#include "base/lang/qt/lang_qt.h"
#include "shell/mainwindow/main_window.h"
#include "engine/number_format.h"
#include "shell/options/options_page.h"
#include "search/progress_window.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "engine/scan_thread.h"
#include "engine/search_list.h"
#include "engine/search_run.h"
#include "base/widgets/shown_path.h"
#include "results/core/statistics_texts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <thread>

namespace zendrik::search {

namespace {

constexpr int kUpdateScanMs = 25;
constexpr int64_t kUpdateGateMs = 30;
constexpr int64_t kPatienceSeconds = 59;

}  // namespace

QWidget* SearchSession::makeProgressWindow(QWidget* page)
{
    progress_ = new ProgressWindow(state_, window_.RunOptions(), notifier_, services_.now, page);
    connect(progress_, &ProgressWindow::stopRequested, this, &SearchSession::StopSearch);
    connect(progress_, &ProgressWindow::nextRequested, &window_, &mainwindow::MainWindow::ShowResults);
    connect(progress_, &ProgressWindow::problemsRequested, this, [] { results::ErrorLog().ShowAllRows(); });
    connect(progress_, &ProgressWindow::hintRequested, &window_, &mainwindow::MainWindow::ShowHintText);
    progress_->setSkipScreenHint([this] {
        const auto* option = window_.Options().findChild<QWidget*>(QStringLiteral("OPT_CheckBox_SkipResScreen"));
        return option ? options::hintOf(option) : QString();
    });
    return progress_;
}

QWidget* SearchSession::makeFolderPicker(QWidget* page)
{
    picker_ = new FolderPicker(window_, notifier_, page);
    picker_->setStartEnabled(CanStart());
    connect(picker_, &FolderPicker::startRequested, this, qOverload<>(&SearchSession::StartSearch));
    connect(picker_, &FolderPicker::hintRequested, &window_, &mainwindow::MainWindow::ShowHintText);
    connect(this, &SearchSession::startableChanged, picker_, &FolderPicker::setStartEnabled);
    return picker_;
}

// The results window's commands that lead elsewhere: New Search, back to the Welcome page when
// the no-duplicates panel is closed, the hint line, and the lock of a running command, which
// the main window's commands and the start button follow.
QWidget* SearchSession::makeResultsWindow(QWidget* page)
{
    QWidget* made = results_.create(page);
    results::ResultsWindow* results = results_.window();
    connect(results, &results::ResultsWindow::newSearchRequested, &window_,
            [this] { window_.NewSearch(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(results, &results::ResultsWindow::noDupsPanelClosed, &window_, &mainwindow::MainWindow::ShowWelcome);
    connect(results, &results::ResultsWindow::hintRequested, &window_, &mainwindow::MainWindow::ShowHintText);
    connect(results, &results::ResultsWindow::resultsEnabledChanged, &window_,
            &mainwindow::MainWindow::SetResultsEnabled);
    connect(results, &results::ResultsWindow::resultsEnabledChanged, this, &SearchSession::followResultsLock);
    return made;
}

void SearchSession::followResultsLock(bool enabled)
{
    if (!enabled)
        return emit startableChanged(false);
    // A command has ended: the progress page's counters say what is left, as the results page's do.
    if (progress_)
        StatusbarFill();
    // A worker may still hand over its end: the timer tells once it has gone.
    if (CanStart())
        emit startableChanged(true);
    else
        UpdateScanTimer.start();
}

void SearchSession::resetFolderSelection()
{
    if (picker_)
        picker_->Tree->ResetFolderSelection();
}

std::vector<std::string> SearchSession::BuildSearchList() const
{
    std::vector<std::string> folders, files;
    if (picker_)
        picker_->Tree->CreateFileList(&folders, &files);
    files.insert(files.end(), folders.begin(), folders.end());
    return files;
}

bool SearchSession::StartSearch()
{
    return StartSearch(BuildSearchList());
}

bool SearchSession::SearchGivenPaths(const std::vector<std::string>& paths)
{
    // The picker is made and reset now, so that its first reset does not take the ticks away.
    auto& pages = window_.PageControl();
    pages.create(mainwindow::Page::Folders);
    pages.resetFolderSelection();
    const std::string cwd = CurrentFolder();
    if (picker_)
        for (const std::string& path : paths)
            if (QTreeWidgetItem* item = picker_->Tree->findPath(AbsolutePath(path, cwd)))
                if (item->flags() & Qt::ItemIsUserCheckable)
                    item->setCheckState(0, Qt::Checked);
    return StartSearch(paths);
}

SearchSession::SearchSession(mainwindow::MainWindow& window, results::ResultsWindowHost& results, OperationState& state,
                             lang::LanguageNotifier& notifier, SearchServices services)
    : SearchHost(nullptr),
      window_(window),
      results_(results),
      state_(state),
      notifier_(notifier),
      services_(std::move(services))
{
    UpdateScanTimer.setInterval(kUpdateScanMs);
    connect(&UpdateScanTimer, &QTimer::timeout, this, [this] {
        if (state_.Status == psScanning)
            return UpdateScan();
        // The search has wound up; the start command waits for its worker to be gone.
        if (CanStart()) {
            UpdateScanTimer.stop();
            emit startableChanged(true);
        }
    });
}

SearchSession::~SearchSession()
{
    if (!scanThread_)
        return;
    // The worker hands its last notification to this thread and waits for it: let it through
    // (it only clears the busy flags now) before the worker is joined.
    closing_ = true;
    StopSearch();
    while (state_.ThreadWorking) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

mainwindow::HostedWindow* SearchSession::resultsWindow()
{
    return &resultsHost_;
}

ProgressWindow* SearchSession::Progress() const
{
    return progress_;
}

FolderPicker* SearchSession::Picker() const
{
    return picker_;
}

results::ResultsWindow* SearchSession::Results() const
{
    return results_.window();
}

bool SearchSession::isFinished() const
{
    return progress_ && progress_->NextEnabled();
}

bool SearchSession::CanStart() const
{
    const results::ResultsWindow* results = Results();
    return !state_.Working && !state_.ThreadWorking && state_.Status == psIdle &&
           (!results || results->resultsEnabled());
}

void SearchSession::StateMessage(const char* constant)
{
    if (!progress_)
        return;
    progress_->ChangeStatusLabel1(constant);
    progress_->ChangeStatusLabel2(constant);
}

bool SearchSession::StartSearch(const std::vector<std::string>& chosen)
{
    if (!CanStart())
        return false;
    emit startableChanged(false);
    auto& pages = window_.PageControl();
    pages.create(mainwindow::Page::Processing);
    pages.create(mainwindow::Page::Results);
    const SearchPlan plan = PlanSearch(chosen, window_.RunOptions().value().protectedPrefixes, CurrentFolder());
    // What was left out, and why, in one message; with nothing left, that nothing is searched.
    QStringList told;
    const auto tell = [&](const char* constant, const auto& paths, auto pathOf) {
        if (paths.empty())
            return;
        QString text = lang::qLangConst(constant);
        for (const auto& path : paths)
            text += QLatin1Char('\n') + results::ShownPath(pathOf(path));
        told << text;
    };
    tell("CONST_PathsProtected", plan.protectedPaths, [](const std::string& path) { return path; });
    tell("CONST_PathsNotFound", plan.missing, [](const SkippedPath& missing) { return missing.path; });
    if (plan.searchList.empty())
        told << lang::qLangConst("CONST_NoFilesSelected") + QLatin1Char('\n') +
                    lang::qLangConst("CONST_SelectFilesToSearch");
    if (!told.empty())
        services_.inform(told.join(QStringLiteral("\n\n")));
    if (plan.searchList.empty()) {
        emit startableChanged(CanStart());
        return false;
    }
    state_.Working = true;
    Scan(plan.searchList);
    return true;
}

void SearchSession::Scan(std::vector<std::string> fileList)
{
    state_.CancelProcess = false;
    BeforeScan();
    scanThread_.reset();  // the previous worker is gone already: this only joins it
    scanThread_ = std::make_unique<ScanThread>(state_);
    scanThread_->FileList = std::move(fileList);
    scanThread_->Ignore = window_.RunOptions().value().protectedPrefixes;
    scanThread_->OnProgress = [this](ScanThread& sender) { RunOnMainThread([&] { OnThreadWorkerProgress(sender); }); };
    scanThread_->OnFinished = [this](ScanThread& sender) { RunOnMainThread([&] { AfterScan(sender); }); };
    state_.Status = psScanning;
    scanThread_->Start();
    UpdateScanTimer.start();
}

void SearchSession::RunOnMainThread(const std::function<void()>& call)
{
    QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

void SearchSession::BeforeScan()
{
    StateMessage("CONST_Preperation");
    ProgressWindow& form = *progress_;
    form.ShowStopped(false);
    form.ShowProblems(0);
    form.SetProgressBarPosition(0);
    form.SetProgressbarStyle(BarStyle::pbstMarquee);
    form.ShowRunning(true);
    form.SetSpinnerRunning(true);
    form.ShowPatienceNote(false);
    form.ShowComparedFiles(QStringLiteral("..."), QStringLiteral("..."));

    state_.Pause = false;
    form.ShowPauseCaption();  // a search stopped while paused left "Resume" there
    state_.Pause_Time = 0;
    state_.NextUpdate = 0;
    state_.NextAPM = 0;
    state_.ResetSearchCounters();
    StatusbarFill();
    form.ShowPercentLabel(true);

    emit searchStarted();
    window_.SetNavButtonDown(mainwindow::NavButton::ViewResults);
    window_.ShowPage(mainwindow::Page::Processing);
    const settings::OptionsValue& options = window_.RunOptions().value();
    if (options.minimizeOnSearch)
        window_.showMinimized();
    screensaverHold_ = window_.Screensaver().hold();
    state_.Start_Time = services_.now();
    Results()->model().clearResults();
}

void SearchSession::OnThreadWorkerProgress(ScanThread& sender)
{
    if (sender.Status() == tsCompareFiles)
        StateMessage("CONST_Comparison");
}

void SearchSession::AfterScan(ScanThread& worker)
{
    const bool stopped = state_.CancelProcess;  // the user stopped it: it ends as any other does
    state_.Status = psIdle;
    if (closing_) {
        state_.Working = false;
        return;
    }
    // The worker waits meanwhile: its index and records are ours to take.
    SearchOutcome outcome;
    outcome.groups = CollectGroups(worker.List());
    outcome.records = worker.TakeRecords();
    outcome.problems = worker.Problems().All();
    outcome.totals = state_.Counters();
    outcome.elapsedSeconds = state_.CurrentTime;
    const size_t problems = outcome.problems.size();
    Results()->ShowSearchOutcome(outcome);

    ProgressWindow& form = *progress_;
    form.ShowProblems(problems);
    form.ShowPercentLabel(false);
    screensaverHold_.reset();
    const settings::OptionsValue& options = window_.RunOptions().value();
    if (options.playSoundWhenDone)
        services_.playSound(options.soundFile);
    form.SetProgressbarStyle(BarStyle::pbstNormal);
    form.ShowRunning(false);
    if (options.skipResultsScreen)
        emit resultsReady();
    state_.NextUpdate = 0;
    state_.Pause = false;
    UpdateScan();
    StateMessage("CONST_Finished");
    form.ShowStopped(stopped);
    form.SetSpinnerRunning(false);
    form.ShowPatienceNote(false);
    if (options.minimizeOnSearch || options.bringToFront) {
        if (window_.isMinimized())
            window_.showNormal();
        window_.raise();
        window_.activateWindow();
    }
    state_.CancelProcess = true;
    state_.Working = false;
    emit searchFinished();
}

// Refreshes at most every 30 ms. While paused the elapsed time stands still, and nothing
// here waits: the window keeps answering, so Resume and Stop act at once.
void SearchSession::UpdateScan()
{
    const int64_t now = services_.now();
    if (state_.NextUpdate >= now)
        return;
    state_.NextUpdate = now + kUpdateGateMs;
    ProgressWindow& form = *progress_;
    if (!state_.Pause) {
        state_.CurrentTime = (now - state_.Start_Time - state_.Pause_Time) / 1000;
        if (state_.CurrentTime > kPatienceSeconds)
            form.ShowPatienceNote(true);
        form.ShowElapsedTime(QString::fromStdString(FormatElapsedTime(state_.CurrentTime)));
        const SearchCounters counters = state_.Counters();
        // A stop holds the bar where it stood: the runs it cuts short count as handled.
        if (!state_.CancelProcess) {
            int position = 0;
            if (counters.Files > 0 && counters.AllFilesSize > 0) {
                position = static_cast<int>(static_cast<double>(counters.FilesRead) / counters.Files * 100);
                if (counters.FilesRead > 0 && form.GetProgressbarStyle() == BarStyle::pbstMarquee)
                    form.SetProgressbarStyle(BarStyle::pbstNormal);
            }
            form.SetProgressBarPosition(position);
            form.ShowPercent(position > 0 ? QString::number(position) + QLatin1Char('%') : QString());
        }
        form.ShowComparedFiles(results::ShownPath(counters.FileOneText), results::ShownPath(counters.FileTwoText));
    }
    StatusbarFill();
}

void SearchSession::StatusbarFill()
{
    const results::StatisticsTexts texts = results::StatisticsOf(state_.Counters());
    progress_->ShowStatistics(QString::fromStdString(texts.allFilesCount),
                              QString::fromStdString(texts.filesOnListCount),
                              QString::fromStdString(texts.filesOnListFileSize));
}

void SearchSession::StopSearch()
{
    // A stop while paused ends the pause: its time no longer counts as search time.
    if (state_.Pause.exchange(false))
        state_.Pause_Time += services_.now() - state_.Pause_Start;
    state_.CancelProcess = true;
    if (!progress_)
        return;
    progress_->ShowPauseCaption();
    progress_->SetSpinnerRunning(state_.Status == psScanning);
    progress_->UpdateStatusLabels();
    progress_->SetProgressbarStyle(BarStyle::pbstNormal);
}

}  // namespace zendrik::search
