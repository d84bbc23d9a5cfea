/*
 * Hands progress from a publisher to the window under the report's lock; each publication
 * overwrites the last, so a look sees only the newest.
 */
#include "results/core/small_progress_step.h"

#include <utility>

namespace zendrik::results {

bool MirrorsSmallProgress(ProjectStatus status)
{
    return status == psSelecting || status == psDeleting || status == psCopyMove;
}

SmallProgressStep TakeSmallProgress(SmallProgressReport& report)
{
    std::lock_guard hold(report.lock);
    SmallProgressStep step;
    if (std::exchange(report.show, false))
        step.showWithMaximum = report.maximum;
    step.position = report.position;
    // Copied, not moved out: a second look without a publication in between must find the same
    // text.
    step.text = report.text;
    step.hide = std::exchange(report.hide, false);
    return step;
}

void PublishSmallProgress(SmallProgressReport& report, int32_t position, std::string text)
{
    std::lock_guard hold(report.lock);
    report.position = position;
    report.text = std::move(text);
}

}  // namespace zendrik::results
