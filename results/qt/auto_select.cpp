#include "results/qt/auto_select.h"

#include "base/threads/thread_call.h"
#include "engine/project_state.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/core/select_thread.h"

#include <QMenu>

#include <memory>

namespace zendrik::results {

AutoSelect::AutoSelect(ResultsWindow& window, OperationState& state, settings::SettingsStore* store,
                       lang::LanguageNotifier& notifier)
    : window_(window),
      state_(state),
      menus_(new AutoSelectMenus(window, store, notifier, this))
{
    connect(&window, &ResultsWindow::autoSelectRequested, this, &AutoSelect::StartAutoSelect);
    connect(&window, &ResultsWindow::autoSelectMenuRequested, menus_, &AutoSelectMenus::fill);
}

AutoSelect::~AutoSelect() = default;

void AutoSelect::StartAutoSelect()
{
    if (selectThread_ || window_.locked())
        return;
    window_.SetResultsEnabled(false);
    const SmartSelectOptions codes = menus_->BuildOptions();
    state_.Status = psSelecting;  // the window's timer mirrors the worker's progress from now on
    state_.CancelProcess = false;

    // The worker reads the records while the window is locked: nothing can remove them.
    snapshot_ = std::make_shared<const SelectionSnapshot>(SnapshotOf(window_.model().tree()));

    // The worker does not wait for this thread, so joining it can never block on it.
    SelectThread::Events events;
    events.SyncAll = [this](std::vector<uint8_t> marks) {
        auto handed = std::make_shared<const std::vector<uint8_t>>(std::move(marks));
        CallOnThreadOf(
            this, [this, handed] { SetCheckState(*handed); }, Qt::QueuedConnection);
    };
    events.OnFinished = [this] {
        QMetaObject::invokeMethod(this, &AutoSelect::OnThreadSelectorFinish, Qt::QueuedConnection);
    };
    selectThread_ = std::make_unique<SelectThread>(state_, window_.ProgressReport(), codes, snapshot_,
                                                   std::move(events));
}

void AutoSelect::SetCheckState(const std::vector<uint8_t>& marks)
{
    const std::vector<ResultNode*>& files = snapshot_->files;
    if (marks.size() != files.size())
        return;
    PNodeArray checked, unchecked;
    checked.reserve(files.size());
    unchecked.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        (marks[i] ? checked : unchecked).push_back(files[i]);
    ResultModel& model = window_.model();
    ResultModel::UpdateBracket bracket(model);
    model.setChecks(checked, true);
    model.setChecks(unchecked, false);
}

void AutoSelect::OnThreadSelectorFinish()
{
    selectThread_.reset();  // it only clears its busy flags after this call was posted
    snapshot_.reset();
    state_.Status = psIdle;
    {
        std::lock_guard hold(window_.ProgressReport().lock);
        window_.ProgressReport().show = false;  // a run too short for the timer to have seen it
    }
    window_.HideSmallProgress();
    window_.SetResultsEnabled(true);
}

}  // namespace zendrik::results
