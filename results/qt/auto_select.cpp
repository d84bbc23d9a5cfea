#include "results/qt/auto_select.h"

#include "engine/project_state.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/core/select_thread.h"

#include <QMenu>

#include <memory>

namespace zendrik::results {

TAutoSelect::TAutoSelect(TResultsWindow& window, TOperationState& state, settings::SettingsStore* store,
                         lang::LanguageNotifier& notifier)
    : window_(window),
      state_(state),
      menus_(new TAutoSelectMenus(window, store, notifier, this))
{
    connect(&window, &TResultsWindow::autoSelectRequested, this, &TAutoSelect::StartAutoSelect);
    connect(&window, &TResultsWindow::autoSelectMenuRequested, menus_, &TAutoSelectMenus::fill);
}

TAutoSelect::~TAutoSelect() = default;

void TAutoSelect::StartAutoSelect()
{
    if (SelectThread || window_.locked())
        return;
    window_.SetResultsEnabled(false);
    const TSmartSelectOptions codes = menus_->BuildOptions();
    state_.Status = psSelecting;  // the window's timer mirrors the worker's progress from now on
    state_.CancelProcess = false;

    // The worker reads the records while the window is locked: nothing can remove them.
    snapshot_ = std::make_shared<const TSelectionSnapshot>(SnapshotOf(window_.model().tree()));

    // The worker does not wait for this thread, so joining it can never block on it.
    TSelectThread::Events events;
    events.SyncAll = [this](std::vector<uint8_t> marks) {
        auto handed = std::make_shared<const std::vector<uint8_t>>(std::move(marks));
        QMetaObject::invokeMethod(
            this, [this, handed] { SetCheckState(*handed); }, Qt::QueuedConnection);
    };
    events.OnFinished = [this] {
        QMetaObject::invokeMethod(this, &TAutoSelect::OnThreadSelectorFinish, Qt::QueuedConnection);
    };
    SelectThread = std::make_unique<TSelectThread>(state_, codes, snapshot_, std::move(events));
}

void TAutoSelect::SetCheckState(const std::vector<uint8_t>& marks)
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

void TAutoSelect::OnThreadSelectorFinish()
{
    SelectThread.reset();  // it only clears its busy flags after this call was posted
    snapshot_.reset();
    state_.Status = psIdle;
    {
        std::lock_guard lock(state_.SearchLock);
        state_.SmallProgressShow = false;  // a run too short for the timer to have seen it
    }
    window_.HideSmallProgress();
    window_.SetResultsEnabled(true);
}

}  // namespace zendrik::results
