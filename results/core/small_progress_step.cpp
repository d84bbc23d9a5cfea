#include "results/core/small_progress_step.h"

#include <utility>

namespace zendrik::results {

bool MirrorsSmallProgress(ProjectStatus status)
{
    return status == psSelecting || status == psDeleting || status == psCopyMove;
}

SmallProgressStep TakeSmallProgress(OperationState& state)
{
    std::lock_guard lock(state.SearchLock);
    SmallProgressStep step;
    if (std::exchange(state.SmallProgressShow, false))
        step.showWithMaximum = state.SmallProgressMax;
    step.position = state.SmallProgressPos;
    step.text = state.SmallProgressText;
    step.hide = std::exchange(state.SmallProgressHide, false);
    return step;
}

void PublishSmallProgress(OperationState& state, int32_t position, std::string text)
{
    std::lock_guard lock(state.SearchLock);
    state.SmallProgressPos = position;
    state.SmallProgressText = std::move(text);
}

}  // namespace zendrik::results
