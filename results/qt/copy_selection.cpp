/*
 * Copies or moves checked files on the main thread, from the choice of the target folder to the
 * clean-up of the result tree. CopyToFolder and MoveToFolder collect the nodes; CopySelection
 * finds the target, then locks the window and marks the program busy around TransferAll, which
 * carries out a plan and pumps window messages between files. That pumping lets a cancel reach the
 * run through state_.CancelProcess. Problem rows go to the shared error log, which opens after the
 * run.
 */
#include "results/qt/copy_selection.h"

#include "base/settings/app_folders.h"
#include "results/core/desktop_trash.h"
#include "results/qt/error_log.h"
#include "results/core/file_deeds.h"
#include "results/core/file_facts.h"
#include "base/lang/lang_const.h"
#include "results/qt/message_pump.h"
#include "base/settings/options_value.h"
#include "results/core/result_groups.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/core/small_progress_step.h"
#include "results/core/working_mark.h"

#include <QFile>
#include <QMessageBox>

#include <filesystem>

namespace zendrik::results {
namespace {

// The panel's text is formatted at most this often during a run of many files.
constexpr size_t kProgressEvery = 64;

// The folder the user named, its links resolved once as the run begins: the run then reaches it
// through folders that are no links, and a folder swapped for a link meanwhile is refused.
std::string Resolved(const QByteArray& folder)
{
    std::error_code error;
    // canonical needs an existing folder; when it fails, the folder is used as given. Either way
    // the result ends in a slash, which KeepPathFolder and the callers expect of a folder.
    const std::filesystem::path real = std::filesystem::canonical(folder.toStdString(), error);
    return settings::includeTrailingSlash(error ? folder : QByteArray::fromStdString(real.native())).toStdString();
}

}  // namespace

CopyMoveRun::CopyMoveRun(ResultsWindow& window, settings::Options& options, OperationState& state,
                         CopyMoveServices services)
    : QObject(&window),
      window_(window),
      options_(options),
      state_(state),
      services_(std::move(services))
{
}

std::string CopyMoveRun::Target(bool toVault) const
{
    if (!toVault) {
        // A missing chooseFolder service counts as a cancelled choice.
        const QString chosen = services_.chooseFolder ? services_.chooseFolder(&window_) : QString();
        return chosen.isEmpty() ? std::string() : Resolved(QFile::encodeName(chosen));
    }
    // Read anew at each use: checkBackupFolder may have put another folder into the options, and
    // the last test must see that one.
    auto vault = [this] { return options_.value().vaultFolder; };
    if (!FolderExists(vault().toStdString()) && services_.checkBackupFolder)
        services_.checkBackupFolder();
    return FolderExists(vault().toStdString()) ? Resolved(vault()) : std::string();
}

int CopyMoveRun::CopySelection(const PNodeArray& nodes, bool move, bool toVault)
{
    // Settled before the window is locked and the log cleared, so a cancelled choice leaves both
    // untouched.
    const std::string target = Target(toVault);
    if (target.empty())
        return 0;
    const int maximum = static_cast<int>(nodes.size());
    window_.ShowSmallProgress(maximum, [this] { window_.CancelOperation(); });
    int done = 0;
    bool closing = false;
    {
        // The mark's scope ends before the window is unlocked and the log opens, so the modal log
        // does not count as part of the run.
        const WorkingMark mark(state_, psCopyMove);
        window_.SetResultsEnabled(false);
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
    if (!closing)
        ErrorLog().ShowLog();
    return done;
}

int CopyMoveRun::TransferAll(const PNodeArray& nodes, bool move, const std::string& target)
{
    const TransferKind kind = move ? TransferKind::Move : TransferKind::Copy;
    const FilePlan plan = PlanFileAct(nodes, move ? FileAct::Move : FileAct::Copy,
                                      options_.value().protectLastFileInGroup, HomeTrashFolder());
    const int maximum = static_cast<int>(plan.files.size());
    const char* progress = move ? "CONST_Moving_x_of_y_Files" : "CONST_Copying_x_of_y_Files";
    const PlanOutcome outcome = CarryOutPlan(
        plan, TransferDeed(kind, target, options_.value().preservePaths), [&](size_t handled) {
            const int position = static_cast<int>(handled);
            // With 130 files, positions 1 to 130 publish at 64, 128 and 130; the last one is
            // included so that the panel ends on the full count.
            if (handled % kProgressEvery == 0 || position == maximum)
                PublishSmallProgress(window_.ProgressReport(), position,
                                     lang::LangConstFmt(progress, {position, maximum}));
            // Runs for each file and before the flag is read: a click on the cancel button is only
            // handled here, and the return value then ends the run.
            ApplicationProcessMessages(window_.Pump());
            return !state_.CancelProcess;
        });
    for (const std::string& row : outcome.rows)
        FileOperationProblem(row);

    // The tree changes only after the whole plan is done, since plan and outcome refer to its
    // nodes. After a cancel, the files moved so far are still taken out.
    ResultModel& model = window_.model();
    const ResultModel::UpdateBracket bracket(model);
    // A copy takes nothing out of the tree.
    model.removeFileNodes(move ? outcome.done : PNodeArray{}, state_);
    if (window_.autoHideSingleFileGroups())
        model.DeleteSingleFileGroups(state_);
    return static_cast<int>(outcome.done.size());
}

void CopyMoveRun::CopyToFolder()
{
    PNodeArray nodes;
    // Last-file protection, the final argument, is off while collecting: a copy leaves its sources
    // in place.
    CollectCheckedFiles(window_.model().tree(), nodes, kindDuplicate, false, false);
    CopySelection(nodes, false, false);
}

void CopyMoveRun::MoveToFolder()
{
    PNodeArray nodes;
    // The protection option is applied here and read again in TransferAll, after the folder
    // dialog.
    CollectCheckedFiles(window_.model().tree(), nodes, kindDuplicate, true, options_.value().protectLastFileInGroup);
    CopySelection(nodes, true, false);
}

}  // namespace zendrik::results
