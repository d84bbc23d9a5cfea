/*
 * Carries out the window's two joining commands through one path, Join. It collects the checked
 * files, plans what may be done with them, asks, and then runs the plan file by file on the
 * calling thread while handling window messages between files. Afterwards the finished files leave
 * the model, the outcome's rows are logged, and the result is shown unless the main window was
 * closed meanwhile. The commands differ only in their texts, their caption and the act passed on.
 */
#include "results/qt/join_run.h"

#include "results/core/desktop_trash.h"
#include "results/qt/error_log.h"
#include "results/core/file_deeds.h"
#include "base/lang/lang_const.h"
#include "base/lang/qt/lang_qt.h"
#include "results/qt/message_pump.h"
#include "engine/number_format.h"
#include "base/settings/options_value.h"
#include "results/core/result_groups.h"
#include "results/qt/result_model.h"
#include "results/qt/results_actions.h"
#include "results/qt/results_window.h"
#include "results/core/safety_texts.h"
#include "results/core/small_progress_step.h"
#include "results/core/working_mark.h"

#include <QAction>
#include <QMessageBox>

#include <array>

namespace zendrik::results {
namespace {

// The panel's text is formatted at most this often during a run of many files.
constexpr size_t kProgressEvery = 64;

// Each command's texts: its question, its progress and what it says at the end.
struct JoinTexts {
    FileAct act;
    const char* question;
    const char* progress;
    const char* finished;
};
constexpr std::array<JoinTexts, 2> kTexts{{
    {FileAct::ShareStorage, "CONST_ConfirmShareStorage", "CONST_Sharing_x_of_y_Files", "CONST_StorageShared_x_Files"},
    {FileAct::HardLink, "CONST_ConfirmHardLink", "CONST_Linking_x_of_y_Files", "CONST_HardLinked_x_Files"},
}};

}  // namespace

JoinRun::JoinRun(ResultsWindow& window, settings::Options& options, OperationState& state, Question ask)
    : QObject(&window),
      window_(window),
      options_(options),
      state_(state),
      ask_(std::move(ask))
{
    connect(&window, &ResultsWindow::shareStorageRequested, this, &JoinRun::ShareStorage);
    connect(&window, &ResultsWindow::hardLinkRequested, this, &JoinRun::ReplaceWithHardLinks);
}

void JoinRun::ShareStorage()
{
    Join(FileAct::ShareStorage);
}

void JoinRun::ReplaceWithHardLinks()
{
    Join(FileAct::HardLink);
}

void JoinRun::Join(FileAct act)
{
    // The result is used without a check, so each act given to Join needs its row in kTexts.
    const JoinTexts& texts = *std::ranges::find_if(kTexts, [act](const JoinTexts& t) { return t.act == act; });
    const QString caption =
        (act == FileAct::ShareStorage ? window_.actions().shareStorageItem : window_.actions().hardLinkItem)->text();
    const bool protectLast = options_.value().protectLastFileInGroup;
    PNodeArray nodes;
    CollectCheckedFiles(window_.model().tree(), nodes, kindDuplicate, true, protectLast);
    if (nodes.empty())
        return;
    const FilePlan plan = PlanFileAct(nodes, act, protectLast, HomeTrashFolder());
    int files = 0;
    int64_t bytes = 0;
    // A file that is a kept copy under another path is one with it already, and counts.
    for (const PlannedFile& file : plan.files) {
        if (file.verdict == Verdict::Take || file.verdict == Verdict::SameAsKeptCopy) {
            ++files;
            bytes += file.node->record->Size;
        }
    }
    ErrorLog().Clear();
    if (files == 0) {
        // Nothing to ask about: each group says why it keeps its files.
        for (const GroupRefusal& refusal : plan.refused)
            ErrorMessage(caption, QString::fromStdString(RefusalText(refusal)));
        ErrorLog().ShowLog();
        return;
    }
    if (!confirmed(caption, QString::fromStdString(lang::LangConstFmt(texts.question, {files, FormatByteSize(bytes)}))))
        return;

    window_.SetResultsEnabled(false);
    // The total is all files in the plan, including those it will not take, so it can be higher
    // than the count in the question.
    window_.ShowSmallProgress(int(plan.files.size()), [this] { window_.CancelOperation(); });
    FreedSpace freed;
    PlanOutcome outcome;
    bool closing = false;
    {
        // Closing the main window meanwhile stops the run at the next file and waits for it.
        const WorkingMark mark(state_, psDeleting);
        const int maximum = int(plan.files.size());
        outcome = CarryOutPlan(plan, JoinDeed(act, freed), [&](size_t handled) {
            const int position = int(handled);
            // With 150 planned files the text is made at 64, 128 and 150; the second test brings
            // in the last count when it is no multiple of 64.
            if (handled % kProgressEvery == 0 || position == maximum)
                PublishSmallProgress(window_.ProgressReport(), position,
                                     lang::LangConstFmt(texts.progress, {position, maximum}));
            ApplicationProcessMessages(window_.Pump());
            // Read after the messages are handled, so a cancel pressed during one file stops the
            // run before the next.
            return !state_.CancelProcess;
        });
        // Also reached after a cancel, so files joined before the stop still leave the tree; it
        // stays inside the mark's block so the model changes while the run is marked as working.
        applyOutcome(caption, outcome);
        window_.HideSmallProgress();
        window_.StatusbarFill();
        // A main window hidden by now was closed during the run; the mark is then released first
        // and no message box opens.
        closing = !window_.window()->isVisible();
    }
    window_.SetResultsEnabled(true);
    if (closing)
        return;
    QMessageBox::information(window_.window(), caption,
                             QString::fromStdString(lang::LangConstFmt(
                                 texts.finished, {int(outcome.done.size()), FormatByteSize(freed.Bytes())})));
    ErrorLog().ShowLog();
}

bool JoinRun::confirmed(const QString& caption, const QString& text)
{
    if (ask_)
        return ask_(&window_, caption, text);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, &window_);
    // Enter on the freshly opened box answers No; only an explicit Yes lets files be replaced.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void JoinRun::applyOutcome(const QString& caption, const PlanOutcome& outcome)
{
    for (const std::string& row : outcome.rows)
        ErrorMessage(caption, QString::fromStdString(row));
    ResultModel& model = window_.model();
    // One bracket spans both steps. Groups are swept second because removing the joined files can
    // leave a group with a single file.
    const ResultModel::UpdateBracket bracket(model);
    model.removeFileNodes(outcome.done, state_);
    if (window_.autoHideSingleFileGroups())
        model.DeleteSingleFileGroups(state_);
}

}  // namespace zendrik::results
