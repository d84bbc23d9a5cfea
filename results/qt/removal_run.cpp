#include "results/qt/removal_run.h"

#include "results/core/desktop_trash.h"
#include "base/text/display_text.h"
#include "results/qt/error_log.h"
#include "results/core/file_deeds.h"
#include "base/lang/lang_const.h"
#include "base/lang/qt/lang_qt.h"
#include "results/qt/message_pump.h"
#include "base/settings/options_value.h"
#include "base/threads/thread_call.h"
#include "results/core/removal_plan.h"
#include "results/core/result_groups.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_window.h"
#include "results/core/safety_texts.h"
#include "results/core/shown_numbers.h"
#include "results/core/small_progress_step.h"
#include "results/core/working_mark.h"

#include <QMessageBox>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <thread>

namespace zendrik::results {
namespace {

// What a removal asks first, by mode and by whether it takes one file or several. The Trash
// asks nothing itself here, so the program asks for it.
struct RemovalQuestion {
    settings::DeleteMode mode;
    bool singleFile;
    const char* constant;
};
constexpr std::array<RemovalQuestion, 4> kQuestions{{
    {settings::dmRecycleBin, false, "CONST_ConfirmDelSelected"},
    {settings::dmRecycleBin, true, "CONST_ConfirmDel"},
    {settings::dmPermanent, false, "CONST_ConfirmDelSelectedPerma"},
    {settings::dmPermanent, true, "CONST_ConfirmDelPerma"},
}};

// The panel's text is formatted at most this often during a run of many files.
constexpr size_t kProgressEvery = 64;

bool contains(const ResultTree& tree, const ResultNode* node)
{
    return std::ranges::any_of(tree.Groups(), [node](const GroupNode* group) {
        return std::ranges::find(group->children, node) != group->children.end();
    });
}

}  // namespace

RemovalRun::RemovalRun(ResultsWindow& window, settings::Options& options, OperationState& state, BackupRun backup,
                       Question ask)
    : QObject(&window),
      window_(window),
      options_(options),
      state_(state),
      backup_(std::move(backup)),
      ask_(std::move(ask))
{
    connect(&window, &ResultsWindow::deleteSelectedRequested, this, [this] { PrepareDeleteSelection(true); });
    connect(&window, &ResultsWindow::deleteCheckedRequested, this, [this] { PrepareDeleteSelection(false); });
    connect(&window, &ResultsWindow::deleteCheckedInGroupRequested, this, &RemovalRun::DeleteCheckedInSelectedGroup);
}

RemovalRun::~RemovalRun()
{
    if (!recycleThread_)
        return;
    // The worker hands its end to this thread and waits for it: let it through (it does nothing
    // now) before the worker is joined.
    closing_ = true;
    state_.CancelProcess = true;
    while (state_.ThreadWorking) {
        ApplicationProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void RemovalRun::UpdateDeleteMode()
{
    mode_ = options_.value().deleteMode;
}

void RemovalRun::PrepareDeleteSelection(bool SingleFile)
{
    UpdateDeleteMode();
    const bool protectLast = options_.value().protectLastFileInGroup;
    toRemove_.clear();
    if (SingleFile) {
        ResultNode* node = window_.focusedFile();
        if (!node)
            return;
        // Checked before anything is asked, so the user sees which file goes.
        single_ = node;
        singleWasChecked_ = node->checked;
        window_.model().setChecks(std::span(&node, 1), true);
        toRemove_ = {node};
        // The last file of a group, or one whose kept copy has gone, is refused before any question.
        if (!keptCopiesSafe()) {
            restoreSingleCheck();
            toRemove_.clear();
            emit finished();
            return;
        }
    } else {
        CollectCheckedFiles(window_.model().tree(), toRemove_, kindDuplicate, true, protectLast);
    }
    run(SingleFile);
}

void RemovalRun::DeleteCheckedInSelectedGroup()
{
    ResultNode* node = window_.currentNode();
    if (!node)
        return;
    const GroupNode* group = node->IsGroup() ? static_cast<const GroupNode*>(node) : node->parent;
    UpdateDeleteMode();
    toRemove_ = CheckedInGroupPlan(*group, options_.value().protectLastFileInGroup);
    run(false);
}

void RemovalRun::run(bool singleFile)
{
    if (toRemove_.empty()) {
        emit finished();
        return;
    }
    recycleThread_.reset();  // the last one has handed over its end already: this only joins it
    window_.SetResultsEnabled(false);
    if (mode_ == settings::dmBackup) {
        backup_(toRemove_);
        unlock();
        done();
        return;
    }
    FilePlan planned = plan();
    const bool anyTaken = std::ranges::any_of(planned.files,
                                              [](const PlannedFile& f) { return f.verdict == Verdict::Take; });
    if (anyTaken && !confirmed(singleFile, planned)) {
        unlock();
        done();
    } else {
        DeleteSelection(std::move(planned));
    }
}

// The designed question, then what it is about: the file, or how many files, and their size.
bool RemovalRun::confirmed(bool singleFile, const FilePlan& planned)
{
    const auto question = std::ranges::find_if(
        kQuestions, [&](const RemovalQuestion& q) { return q.mode == mode_ && q.singleFile == singleFile; });
    const QString caption = lang::qLangConst("CONST_DeleteSelection");
    int64_t count = 0, size = 0;
    const FileData* taken = nullptr;
    for (const PlannedFile& file : planned.files)
        if (file.verdict == Verdict::Take) {
            ++count;
            size += file.node->record->Size;
            taken = file.node->record.get();
        }
    const std::string figures = count == 1 ? lang::LangConstFmt("CONST_ConfirmFile",
                                                                {DisplayName(taken->Name), ShownByteSize(size)})
                                           : lang::LangConstFmt("CONST_ConfirmFiles",
                                                                {ShownCount(count), ShownByteSize(size)});
    const QString text = lang::qLangConst(question->constant) + QStringLiteral("\n\n") +
                         QString::fromStdString(figures);
    if (ask_)
        return ask_(&window_, caption, text);
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, &window_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

FilePlan RemovalRun::plan() const
{
    const FileAct act = mode_ == settings::dmPermanent ? FileAct::Remove : FileAct::Trash;
    return PlanFileAct(toRemove_, act, options_.value().protectLastFileInGroup, HomeTrashFolder());
}

void RemovalRun::DeleteSelection(FilePlan planned)
{
    PublishSmallProgress(window_.ProgressReport(), 0, {});
    window_.ShowSmallProgress(int(planned.files.size()), [this] { window_.CancelOperation(); });
    window_.SetSmallProgressStyle(SmallProgressStyle::Normal);
    state_.Status = psDeleting;
    state_.CancelProcess = false;  // a finished search leaves its stop standing
    ErrorLog().Clear();
    if (mode_ == settings::dmRecycleBin)
        return startRecycleWorker(std::move(planned));  // its end finishes the run
    PlanOutcome outcome;
    {
        // Closing the main window meanwhile stops the run at the next file and waits for it.
        WorkingMark working(state_, psDeleting);
        outcome = CarryOutPlan(planned, RemoveDeed(), [this, count = planned.files.size()](size_t handled) {
            publishProgress(handled, count);
            ApplicationProcessMessages(window_.Pump());
            return !state_.CancelProcess;
        });
    }
    applyOutcome(outcome);
    endRun();
}

bool RemovalRun::keptCopiesSafe()
{
    const FilePlan planned = plan();
    if (planned.refused.empty())
        return true;
    ErrorLog().Clear();
    for (const GroupRefusal& group : planned.refused)
        FileOperationProblem(RefusalText(group));
    ErrorLog().ShowLog();
    return false;
}

void RemovalRun::publishProgress(size_t handled, size_t count)
{
    if (handled % kProgressEvery != 0 && handled != count)
        return;
    // The designed text of a permanent run takes plain numbers; the Trash's takes them as shown.
    const std::string text = mode_ == settings::dmPermanent
                                 ? lang::LangConstFmt("CONST_Deleted_x_of_y_Files", {int(handled), int(count)})
                                 : lang::LangConstFmt("CONST_Trashed_x_of_y_Files",
                                                      {ShownCount(int64_t(handled)), ShownCount(int64_t(count))});
    PublishSmallProgress(window_.ProgressReport(), int32_t(handled), text);
}

void RemovalRun::startRecycleWorker(FilePlan plan)
{
    recycleThread_ = std::make_unique<RecycleThread>(state_);
    const size_t count = plan.files.size();
    recycleThread_->Plan = std::move(plan);
    recycleThread_->OnProgress = [this, count](size_t handled) { publishProgress(handled, count); };
    recycleThread_->OnFinished = [this](RecycleThread&) {
        CallOnThreadOf(
            this, [this] { AfterRecycle(); }, Qt::BlockingQueuedConnection);
    };
    recycleThread_->Start();
}

void RemovalRun::AfterRecycle()
{
    if (closing_)
        return;
    applyOutcome(recycleThread_->Outcome());
    endRun();
}

// What left the disk leaves the statistics and the tree in one change; each row goes to the log.
void RemovalRun::applyOutcome(const PlanOutcome& outcome)
{
    for (const std::string& row : outcome.rows)
        FileOperationProblem(row);
    if (std::ranges::find(outcome.done, single_) != outcome.done.end())
        single_ = nullptr;
    ResultModel::UpdateBracket bracket(window_.model());
    window_.model().removeFileNodes(outcome.done, state_);
}

void RemovalRun::endRun()
{
    state_.Status = psIdle;
    window_.HideSmallProgress();
    window_.StatusbarFill();
    unlock();
    AfterDeletion();
    done();
}

void RemovalRun::unlock()
{
    restoreSingleCheck();
    window_.SetResultsEnabled(true);
}

void RemovalRun::done()
{
    toRemove_.clear();
    emit finished();
}

void RemovalRun::AfterDeletion()
{
    ErrorLog().ShowLog();
    if (window_.autoHideSingleFileGroups())
        window_.model().DeleteSingleFileGroups(state_);
}

void RemovalRun::restoreSingleCheck()
{
    if (single_ && contains(window_.model().tree(), single_))
        window_.model().setChecks(std::span(&single_, 1), singleWasChecked_);
    single_ = nullptr;
}

}  // namespace zendrik::results
