#include "search/search_session.h"

#include "engine/duplicate_groups.h"
#include "engine/elapsed_time.h"
#include "results/qt/error_log.h"
#include "results/qt/message_pump.h"
#include "search/folder_picker.h"
#include "search/folder_tree.h"
#include "base/lang/qt/lang_qt.h"
#include "engine/number_format.h"
#include "base/settings/options_value.h"
#include "search/progress_window.h"
#include "engine/scan_thread.h"
#include "engine/search_list.h"
#include "engine/search_run.h"
#include "base/widgets/shown_path.h"
#include "base/threads/thread_call.h"
#include "results/core/statistics_texts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <thread>

namespace zendrik::search {

namespace {

constexpr int kUpdateScanMs = 25;
// The elapsed time is compared with > in whole seconds, so the patience texts first appear at 60.
constexpr int64_t kPatienceSeconds = 59;

}  // namespace

QWidget* SearchSession::makeProgressWindow(QWidget* page)
{
    progress_ = new ProgressWindow(state_, clock_, options_, notifier_, services_.now, page);
    connect(progress_, &ProgressWindow::stopRequested, this, &SearchSession::StopSearch);
    connect(progress_, &ProgressWindow::nextRequested, this, &SearchSession::resultsReady);
    connect(progress_, &ProgressWindow::problemsRequested, this, [] { results::ErrorLog().ShowAllRows(); });
    connect(progress_, &ProgressWindow::hintRequested, this, &SearchSession::hintRequested);
    progress_->setSkipScreenHint([this] { return options_.texts().skipResultsScreenHint; });
    return progress_;
}

QWidget* SearchSession::makeFolderPicker(QWidget* page)
{
    picker_ = new FolderPicker(pageHost()->navigationCommands(), notifier_, page);
    picker_->setStartEnabled(CanStart());
    connect(picker_, &FolderPicker::startRequested, this, qOverload<>(&SearchSession::StartSearch));
    connect(picker_, &FolderPicker::hintRequested, this, &SearchSession::hintRequested);
    connect(this, &SearchSession::startableChanged, picker_, &FolderPicker::setStartEnabled);
    return picker_;
}

void SearchSession::followResultsLock(bool enabled)
{
    resultsUnlocked_ = enabled;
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
        picker_->tree().ResetFolderSelection();
}

std::vector<std::string> SearchSession::BuildSearchList() const
{
    std::vector<std::string> folders, files;
    if (picker_)
        picker_->tree().CreateFileList(&folders, &files);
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
    if (mainwindow::PageHost* host = pageHost())
        host->prepareFolderPicker();
    const std::string cwd = CurrentFolder();
    if (picker_)
        for (const std::string& path : paths)
            if (QTreeWidgetItem* item = picker_->tree().findPath(AbsolutePath(path, cwd)))
                if (item->flags() & Qt::ItemIsUserCheckable)
                    item->setCheckState(0, Qt::Checked);
    return StartSearch(paths);
}

SearchSession::SearchSession(settings::Options& options, screensaver::ScreensaverInhibitor& screensaver,
                             OperationState& state, lang::LanguageNotifier& notifier, SearchServices services)
    : SearchHost(nullptr),
      options_(options),
      screensaver_(screensaver),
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
        results::ApplicationProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

mainwindow::HostedWindow* SearchSession::resultsWindow()
{
    return resultsPage_;
}

ProgressWindow* SearchSession::Progress() const
{
    return progress_;
}

FolderPicker* SearchSession::Picker() const
{
    return picker_;
}

bool SearchSession::isFinished() const
{
    return progress_ && progress_->NextEnabled();
}

bool SearchSession::CanStart() const
{
    return !state_.Working && !state_.ThreadWorking && state_.Status == psIdle && resultsUnlocked_;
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
    if (mainwindow::PageHost* host = pageHost())
        host->prepareSearchWindows();
    const SearchPlan plan = PlanSearch(chosen, options_.value().protectedPrefixes, CurrentFolder());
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
    scanThread_->Ignore = options_.value().protectedPrefixes;
    scanThread_->OnProgress = [this](ScanThread& sender) { RunOnMainThread([&] { OnThreadWorkerProgress(sender); }); };
    scanThread_->OnFinished = [this](ScanThread& sender) { RunOnMainThread([&] { AfterScan(sender); }); };
    state_.Status = psScanning;
    scanThread_->Start();
    UpdateScanTimer.start();
}

void SearchSession::RunOnMainThread(const std::function<void()>& call)
{
    CallOnThreadOf(this, call, Qt::BlockingQueuedConnection);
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
    clock_.pausedMs = 0;
    refreshGate_ = {};
    state_.ResetSearchCounters();
    StatusbarFill();
    form.ShowPercentLabel(true);

    emit searchStarted();  // the host shows the progress page
    screensaverHold_ = screensaver_.hold();
    clock_.startMs = services_.now();
    emit resultsVoided();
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
    SearchOutcome outcome = TakeOutcome(worker, CollectGroups(worker.List()), state_, clock_.elapsedSeconds);
    const size_t problems = outcome.problems.size();
    emit outcomeReady(outcome);

    ProgressWindow& form = *progress_;
    form.ShowProblems(problems);
    form.ShowPercentLabel(false);
    screensaverHold_.reset();
    const settings::OptionsValue& options = options_.value();
    if (options.playSoundWhenDone)
        services_.playSound(options.soundFile);
    form.SetProgressbarStyle(BarStyle::pbstNormal);
    form.ShowRunning(false);
    if (options.skipResultsScreen)
        emit resultsReady();
    refreshGate_ = {};
    state_.Pause = false;
    UpdateScan();
    StateMessage("CONST_Finished");
    form.ShowStopped(stopped);
    form.SetSpinnerRunning(false);
    form.ShowPatienceNote(false);
    state_.CancelProcess = true;
    state_.Working = false;
    emit searchFinished();  // the host brings the window back as the options ask
}

// Refreshes at most every 30 ms. While paused the elapsed time stands still, and nothing
// here waits: the window keeps answering, so Resume and Stop act at once.
void SearchSession::UpdateScan()
{
    const int64_t now = services_.now();
    if (!refreshGate_.DueAt(now))
        return;
    ProgressWindow& form = *progress_;
    if (!state_.Pause) {
        clock_.elapsedSeconds = clock_.SecondsAt(now);
        if (clock_.elapsedSeconds > kPatienceSeconds)
            form.ShowPatienceNote(true);
        form.ShowElapsedTime(QString::fromStdString(FormatElapsedTime(clock_.elapsedSeconds)));
        const SearchCounters counters = state_.Counters();
        // A stop holds the bar where it stood: the runs it cuts short count as handled.
        if (!state_.CancelProcess) {
            const int position = CompareProgress(counters);
            if (counters.FilesRead > 0 && counters.AllFilesSize > 0 &&
                form.GetProgressbarStyle() == BarStyle::pbstMarquee)
                form.SetProgressbarStyle(BarStyle::pbstNormal);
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
        clock_.ResumeAt(services_.now());
    state_.CancelProcess = true;
    if (!progress_)
        return;
    progress_->ShowPauseCaption();
    progress_->SetSpinnerRunning(state_.Status == psScanning);
    progress_->UpdateStatusLabels();
    progress_->SetProgressbarStyle(BarStyle::pbstNormal);
}

}  // namespace zendrik::search
