#include "removal_run.h"

#include "delete_file.h"
#include "error_log.h"
#include "lang_const.h"
#include "lang_qt.h"
#include "last_copy_guard.h"
#include "message_pump.h"
#include "options_value.h"
#include "removal_plan.h"
#include "removal_texts.h"
#include "result_groups.h"
#include "result_model.h"
#include "result_view.h"
#include "results_window.h"
#include "safety_texts.h"
#include "small_progress_step.h"
#include "working_mark.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace zendrik::results {
namespace {

// What a removal asks first, by mode and by whether it takes one file or several. The Trash
// asks nothing itself here, so the program asks for it.
struct Question {
    settings::DeleteMode mode;
    bool singleFile;
    const char* constant;
};
constexpr std::array<Question, 4> kQuestions{{
    {settings::dmRecycleBin, false, "CONST_ConfirmDelSelected"},
    {settings::dmRecycleBin, true, "CONST_ConfirmDel"},
    {settings::dmPermanent, false, "CONST_ConfirmDelSelectedPerma"},
    {settings::dmPermanent, true, "CONST_ConfirmDelPerma"},
}};

// Nothing at the path any more (a link counts as something).
bool gone(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

bool contains(const ResultTree& tree, const ResultNode* node)
{
    return std::ranges::any_of(tree.Groups(), [node](const GroupNode* group) {
        return std::ranges::find(group->children, node) != group->children.end();
    });
}

}  // namespace

TRemovalRun::TRemovalRun(TResultsWindow& window, settings::Options& options, TOperationState& state, BackupRun backup)
    : QObject(&window),
      window_(window),
      options_(options),
      state_(state),
      backup_(std::move(backup))
{
    connect(&window, &TResultsWindow::deleteSelectedRequested, this, [this] { PrepareDeleteSelection(true); });
    connect(&window, &TResultsWindow::deleteCheckedRequested, this, [this] { PrepareDeleteSelection(false); });
    connect(&window, &TResultsWindow::deleteCheckedInGroupRequested, this, &TRemovalRun::DeleteCheckedInSelectedGroup);
}

TRemovalRun::~TRemovalRun()
{
    if (!RecycleThread)
        return;
    // The worker hands its end to this thread and waits for it: let it through (it does nothing
    // now) before the worker is joined.
    closing_ = true;
    state_.CancelProcess = true;
    while (state_.ThreadWorking) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void TRemovalRun::UpdateDeleteMode()
{
    DeleteMode = options_.value().deleteMode;
}

void TRemovalRun::PrepareDeleteSelection(bool SingleFile)
{
    UpdateDeleteMode();
    const bool protectLast = options_.value().protectLastFileInGroup;
    FDelNodeArray.clear();
    if (SingleFile) {
        ResultNode* node = window_.focusedFile();
        if (!node)
            return;
        // Checked before anything is asked, so the user sees which file goes.
        single_ = node;
        singleWasChecked_ = node->checked;
        window_.model().setChecks(std::span(&node, 1), true);
        FDelNodeArray = {node};
        // The last file of a group, or one whose kept copy has gone, is refused before any question.
        if (!keptCopiesSafe()) {
            restoreSingleCheck();
            FDelNodeArray.clear();
            emit finished();
            return;
        }
    } else {
        CollectCheckedFiles(window_.model().tree(), FDelNodeArray, kindDuplicate, true, protectLast);
    }
    run(SingleFile);
}

void TRemovalRun::DeleteCheckedInSelectedGroup()
{
    ResultNode* node = window_.model().nodeAt(window_.ListView->currentIndex());
    if (!node)
        return;
    const GroupNode* group = node->IsGroup() ? static_cast<const GroupNode*>(node) : node->parent;
    UpdateDeleteMode();
    FDelNodeArray = CheckedInGroupPlan(*group, options_.value().protectLastFileInGroup);
    run(false);
}

void TRemovalRun::run(bool singleFile)
{
    if (FDelNodeArray.empty()) {
        emit finished();
        return;
    }
    RecycleThread.reset();  // the last one has handed over its end already: this only joins it
    window_.SetResultsEnabled(false);
    if (DeleteMode == settings::dmBackup) {
        backup_(FDelNodeArray);
        unlock();
        done();
    } else if (!confirmed(singleFile)) {
        unlock();
        done();
    } else {
        DeleteSelection();
    }
}

bool TRemovalRun::confirmed(bool singleFile)
{
    const auto question = std::ranges::find_if(
        kQuestions, [&](const Question& q) { return q.mode == DeleteMode && q.singleFile == singleFile; });
    QMessageBox box(QMessageBox::Warning, lang::qLangConst("CONST_DeleteSelection"),
                    lang::qLangConst(question->constant), QMessageBox::Yes | QMessageBox::No, &window_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TRemovalRun::DeleteSelection()
{
    PublishSmallProgress(state_, 0, {});
    window_.ShowSmallProgress(int(FDelNodeArray.size()), [this] { window_.CancelOperation(); });
    window_.SetSmallProgressStyle(SmallProgressStyle::Marquee);
    state_.Status = psDeleting;
    {
        // Closing the main window meanwhile stops the run at the next file and waits for it.
        TWorkingMark working(state_, psDeleting);
        ResultModel::UpdateBracket bracket(window_.model());
        RemoveCheckedNodes();
        window_.model().DeleteZeroGroups();
    }
    // A stop before the hand-over leaves every file where it is.
    if (!FStrings.empty() && !state_.CancelProcess)
        return startRecycleWorker();  // its end finishes the run
    recycled_.clear();
    endRun();
}

bool TRemovalRun::keptCopiesSafe()
{
    const std::vector<GroupRefusal> refused = GroupsWithoutKeptCopy(FDelNodeArray,
                                                                    options_.value().protectLastFileInGroup);
    if (refused.empty())
        return true;
    ErrorLog().Clear();
    for (const GroupRefusal& group : refused)
        FileOperationProblem(RefusalText(group));
    ErrorLog().ShowLog();
    return false;
}

void TRemovalRun::RemoveCheckedNodes()
{
    ErrorLog().Clear();
    FStrings.clear();
    recycled_.clear();
    // With last-file protection, groups whose kept copy is not on the disk as the search saw it
    // lose nothing.
    std::vector<const GroupNode*> refusedGroups;
    for (const GroupRefusal& refused : GroupsWithoutKeptCopy(FDelNodeArray, options_.value().protectLastFileInGroup)) {
        FileOperationProblem(RefusalText(refused));
        refusedGroups.push_back(refused.group);
    }
    const int count = int(FDelNodeArray.size());
    const char* progress = DeleteMode == settings::dmPermanent ? "CONST_Deleted_x_of_y_Files"
                                                               : "CONST_Prepared_x_of_y_Files";
    for (int i = 0; i < count && !state_.CancelProcess; ++i) {
        ResultNode& node = *FDelNodeArray[size_t(i)];
        if (!node.checked)
            continue;
        if (std::ranges::find(refusedGroups, node.parent) == refusedGroups.end())
            removeOne(node);
        window_.SetSmallProgressStyle(SmallProgressStyle::Normal);
        PublishSmallProgress(state_, i + 1, lang::LangConstFmt(progress, {i + 1, count}));
        if (DeleteMode == settings::dmPermanent)
            window_.StatusbarFill();
        ApplicationProcessMessages(state_);
    }
}

void TRemovalRun::removeOne(ResultNode& node)
{
    const std::string path = node.record->FullPath();
    if (const FileChange change = CheckFileUnchanged(*node.record); change != FileChange::Same) {
        FileOperationProblem(FileChangeText(change, path));
    } else if (IsAKeptCopy(node, FDelNodeArray)) {
        FileOperationProblem(SameFileAsKeptCopyText(path));
    } else if (DeleteMode == settings::dmRecycleBin) {
        FStrings.push_back(path);
        recycled_.push_back(&node);
    } else if (const std::string failure = DeleteFileForced(path); failure.empty()) {
        takeOut(node);
    } else {
        FileOperationProblem(RemovalFailedText(path, failure));
    }
}

void TRemovalRun::startRecycleWorker()
{
    RecycleThread = std::make_unique<TRecycleThread>(state_);
    RecycleThread->FileList = std::move(FStrings);
    FStrings.clear();
    RecycleThread->OnFinished = [this](TRecycleThread&) {
        QMetaObject::invokeMethod(
            this, [this] { AfterRecycle(); }, Qt::BlockingQueuedConnection);
    };
    RecycleThread->Start();
}

void TRemovalRun::AfterRecycle()
{
    if (closing_)
        return;
    {
        ResultModel::UpdateBracket bracket(window_.model());
        VerifyRecycledNodes();
    }
    endRun();
}

// Every file handed to the worker is looked for, also after a stop: what went to the Trash
// leaves the tree and the statistics, what is still there stays checked with a log row.
void TRemovalRun::VerifyRecycledNodes()
{
    const int count = int(recycled_.size());
    // The look runs to its end, so the panel offers no cancel.
    PublishSmallProgress(state_, count, {});
    window_.ShowSmallProgress(count);
    window_.SetSmallProgressStyle(SmallProgressStyle::Normal);
    ApplicationProcessMessages(state_);
    const std::vector<TrashOutcome>& outcomes = RecycleThread->Outcomes();
    for (int i = count - 1; i >= 0; --i) {
        ResultNode& node = *recycled_[size_t(i)];
        const std::string path = node.record->FullPath();
        if (gone(path))
            takeOut(node);
        else if (size_t(i) < outcomes.size())  // files after a stop were not tried: they just stay
            FileOperationProblem(RemovalFailedText(path, outcomes[size_t(i)].failure));
        PublishSmallProgress(state_, i, lang::LangConstFmt("CONST_Prepared_x_of_y_Files", {i, count}));
        ApplicationProcessMessages(state_);
    }
    recycled_.clear();
    window_.model().DeleteZeroGroups();
}

void TRemovalRun::takeOut(ResultNode& node)
{
    {
        std::lock_guard hold(state_.SearchLock);
        state_.FilesFound -= 1;
        state_.DuplicateSize -= node.record->Size;
    }
    ResultNode* const gone[] = {&node};
    if (&node == single_)
        single_ = nullptr;
    window_.model().removeFileNodes(gone);
}

void TRemovalRun::endRun()
{
    state_.Status = psIdle;
    window_.HideSmallProgress();
    window_.StatusbarFill();
    unlock();
    AfterDeletion();
    done();
}

void TRemovalRun::unlock()
{
    restoreSingleCheck();
    window_.SetResultsEnabled(true);
}

void TRemovalRun::done()
{
    FDelNodeArray.clear();
    emit finished();
}

void TRemovalRun::AfterDeletion()
{
    ErrorLog().ShowLog();
    if (window_.autoHideSingleFileGroups())
        window_.model().DeleteSingleFileGroups(state_);
}

void TRemovalRun::restoreSingleCheck()
{
    if (single_ && contains(window_.model().tree(), single_))
        window_.model().setChecks(std::span(&single_, 1), singleWasChecked_);
    single_ = nullptr;
}

}  // namespace zendrik::results
