/*
 * Copies or moves the checked files among a list of nodes into one folder, file by file, while the
 * window shows progress. The two slots gather the nodes and hand them to CopySelection, which
 * settles the target, puts the window into its working state and reports the result. TransferAll
 * runs the loop and tidies the tree, and TransferOne decides about a single file. A failed file
 * only adds a row to the error log and the loop goes on. The loop ends early when CancelProcess in
 * the shared state is set.
 */
#include "copy_selection.h"

#include "app_folders.h"
#include "error_log.h"
#include "file_check.h"
#include "file_facts.h"
#include "lang_const.h"
#include "last_copy_guard.h"
#include "message_pump.h"
#include "options_value.h"
#include "result_groups.h"
#include "result_model.h"
#include "results_window.h"
#include "safe_transfer.h"
#include "safety_texts.h"
#include "small_progress_step.h"
#include "vault_names.h"
#include "working_mark.h"

#include <QFile>
#include <QMessageBox>

#include <filesystem>
#include <unordered_set>

namespace zendrik::results {

TCopyMoveRun::TCopyMoveRun(TResultsWindow& window, settings::Options& options, TOperationState& state,
                           CopyMoveServices services)
    : QObject(&window),
      window_(window),
      options_(options),
      state_(state),
      services_(std::move(services))
{
}

std::string TCopyMoveRun::Target(bool toVault) const
{
    if (!toVault) {
        const QString chosen = services_.chooseFolder ? services_.chooseFolder(&window_) : QString();
        return chosen.isEmpty() ? std::string()
                                : settings::includeTrailingSlash(QFile::encodeName(chosen)).toStdString();
    }
    // Read anew at each call, because the check below may have changed the folder in the options.
    auto vault = [this] { return options_.value().vaultFolder; };
    if (!FolderExists(vault().toStdString()) && services_.checkBackupFolder)
        services_.checkBackupFolder();
    return FolderExists(vault().toStdString()) ? settings::includeTrailingSlash(vault()).toStdString() : std::string();
}

int TCopyMoveRun::CopySelection(const PNodeArray& nodes, bool move, bool toVault)
{
    const std::string target = Target(toVault);
    if (target.empty())
        return 0;
    const int maximum = static_cast<int>(nodes.size());
    window_.ShowSmallProgress(maximum, [this] { window_.CancelOperation(); });
    int done = 0;
    bool closing = false;
    {
        // The mark lives to the end of this block: it covers the transfer and the closing message
        // of a copy, and is gone before the results are enabled and the log opens.
        const TWorkingMark mark(state_, psCopyMove);
        window_.SetResultsEnabled(false);
        // Emptied first, so that the row count after the run speaks for this run alone.
        ErrorLog().Clear();
        done = TransferAll(nodes, move, target);
        window_.HideSmallProgress();
        window_.StatusbarFill();
        // Closing the main window cancelled the run: it ends without another word.
        closing = !window_.window()->isVisible();
        if (!move && !closing)
            QMessageBox::information(window_.window(), QStringLiteral("Copying Files"),
                                     QStringLiteral("Finished Copying %1 Files.").arg(done));
    }
    window_.SetResultsEnabled(true);
    if (ErrorLog().RowCount() > 0 && !closing)
        ErrorLog().ShowLog();
    return done;
}

int TCopyMoveRun::TransferAll(const PNodeArray& nodes, bool move, const std::string& target)
{
    const TransferKind kind = move ? TransferKind::Move : TransferKind::Copy;
    const bool keepPath = options_.value().preservePaths;
    // Moving takes files away: a group whose copy that stays is gone or changed keeps them all.
    std::unordered_set<const GroupNode*> refused;
    // A refused group gets one row in the log here; its files are then passed over in the loop
    // without a row each.
    if (move)
        for (const GroupRefusal& refusal : GroupsWithoutKeptCopy(nodes, options_.value().protectLastFileInGroup)) {
            refused.insert(refusal.group);
            FileOperationProblem(RefusalText(refusal));
        }

    ResultModel& model = window_.model();
    const ResultModel::UpdateBracket bracket(model);
    PNodeArray moved;
    int done = 0;
    const int maximum = static_cast<int>(nodes.size());
    // Cancelling takes effect between files: the one under way is finished, and files already
    // moved still leave the tree below.
    for (int i = 0; i < maximum && !state_.CancelProcess; ++i) {
        ResultNode* node = nodes[static_cast<size_t>(i)];
        if (node->checked && !refused.contains(node->parent) && TransferOne(*node, nodes, kind, target, keepPath)) {
            ++done;
            if (move) {
                // The lock covers only the counters and the list, and is released before the
                // message pump runs.
                const std::lock_guard lock(state_.SearchLock);
                --state_.FilesFound;
                state_.DuplicateSize -= node->record->Size;
                moved.push_back(node);
            }
        }
        // Skipped nodes count as progress too: of 5 nodes with 2 unchecked, the panel reaches 5 of
        // 5 while at most 3 are done.
        PublishSmallProgress(
            state_, i + 1,
            lang::LangConstFmt(move ? "CONST_Moving_x_of_y_Files" : "CONST_Copying_x_of_y_Files", {i + 1, maximum}));
        // The loop holds the main thread, so a click on the cancel button can arrive only here.
        ApplicationProcessMessages(state_);
    }
    // Removal waits for the end of the loop, since TransferOne looks through the whole of `nodes`
    // for every moved file. Groups are tidied after it, as they only run empty once their files
    // are gone.
    model.removeFileNodes(moved);
    model.DeleteZeroGroups();
    if (window_.autoHideSingleFileGroups())
        model.DeleteSingleFileGroups(state_);
    return done;
}

bool TCopyMoveRun::TransferOne(const ResultNode& node, const PNodeArray& nodes, TransferKind kind,
                               const std::string& target, bool keepPath)
{
    const TFileData& record = *node.record;
    const std::string source = record.FullPath();
    if (const FileChange change = CheckFileUnchanged(record); change != FileChange::Same) {
        FileOperationProblem(FileChangeText(change, source));
        return false;
    }
    // A move would take away the very file that is meant to stay, reached by another path; a copy
    // does no such harm and skips the test.
    if (kind == TransferKind::Move && IsAKeptCopy(node, nodes)) {
        FileOperationProblem(SameFileAsKeptCopyText(source));
        return false;
    }
    // The folder must end in '/', because the name is appended to it directly below.
    const std::string folder = keepPath ? KeepPathFolder(target, record.Dir()) : target;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        FileOperationProblem(TransferFailedText(kind, source, error));
        return false;
    }
    const TransferOutcome outcome = TransferFile(kind, source, folder + record.Name);
    if (outcome.error)
        FileOperationProblem(TransferFailedText(kind, source, outcome.error));
    return !outcome.error;
}

void TCopyMoveRun::CopyToFolder()
{
    PNodeArray nodes;
    // Copying takes nothing away, so a fully checked group is collected whole, without last-file
    // protection.
    CollectCheckedFiles(window_.model().tree(), nodes, kindDuplicate, false, false);
    CopySelection(nodes, false, false);
}

void TCopyMoveRun::MoveToFolder()
{
    PNodeArray nodes;
    CollectCheckedFiles(window_.model().tree(), nodes, kindDuplicate, true, options_.value().protectLastFileInGroup);
    CopySelection(nodes, true, false);
}

}  // namespace zendrik::results
