#include "results/qt/results_window_host.h"

#include "results/qt/auto_select.h"
#include "results/qt/copy_selection.h"
#include "results/qt/join_run.h"
#include "results/qt/removal_run.h"
#include "results/qt/results_window.h"

namespace zendrik::results {

ResultsWindowHost::ResultsWindowHost(settings::Options& options, OperationState& state,
                                     lang::LanguageNotifier& notifier, ResultsServices services)
    : options_(options),
      state_(state),
      notifier_(notifier),
      services_(std::move(services))
{
}

ResultsWindowHost::~ResultsWindowHost() = default;

QWidget* ResultsWindowHost::create(QWidget* page)
{
    // The main window lays the page out; a layout of our own would be a second one.
    window_ = new ResultsWindow(options_, state_, notifier_, services_, page);
    autoSelect_ = std::make_unique<AutoSelect>(*window_, state_, services_.settingsStore, notifier_);
    copyMove_ = new CopyMoveRun(*window_, options_, state_,
                                CopyMoveServices{services_.chooseTargetFolder, services_.checkBackupFolder});
    QObject::connect(window_, &ResultsWindow::copyToFolderRequested, copyMove_, &CopyMoveRun::CopyToFolder);
    QObject::connect(window_, &ResultsWindow::moveToFolderRequested, copyMove_, &CopyMoveRun::MoveToFolder);
    // The removal commands; a backup is the move run into the backup folder.
    new RemovalRun(
        *window_, options_, state_,
        [copyMove = copyMove_](const PNodeArray& nodes) { copyMove->CopySelection(nodes, true, true); },
        services_.confirm);
    // Sharing storage and hard links.
    new JoinRun(*window_, options_, state_, services_.confirm);
    return window_;
}

CopyMoveRun* ResultsWindowHost::copyMove() const
{
    return copyMove_;
}

}  // namespace zendrik::results
