#include "results/core/select_thread.h"

#include "base/lang/lang_const.h"
#include "results/core/shown_numbers.h"

#include <algorithm>

namespace zendrik::results {
namespace {

// The panel moves in steps of this share of the files: smooth to the eye, and the lock and the
// text cost nothing next to the work.
constexpr size_t kProgressSteps = 200;

}  // namespace

SelectThread::SelectThread(OperationState& state, SmallProgressReport& progress, SmartSelectOptions codes,
                           std::shared_ptr<const SelectionSnapshot> groups, Events events)
    : state_(state),
      progress_(progress),
      codes_(codes),
      groups_(std::move(groups)),
      events_(std::move(events)),
      thread_([this](std::stop_token stop) { Execute(stop); })
{
}

void SelectThread::Execute(const std::stop_token& stop)
{
    state_.Working = true;
    state_.ThreadWorking = true;
    try {
        label_ = lang::LangConst("CONST_UpdatingView");
        const size_t total = groups_->files.size();
        {
            std::lock_guard hold(progress_.lock);
            progress_.show = true;
            progress_.maximum = int32_t(total);
            progress_.position = 0;
            progress_.text = label_ + "...";
        }
        auto marks = SelectFiles(codes_, *groups_, [&](size_t handled) { return Publish(handled, stop); });
        if (marks && events_.SyncAll)
            events_.SyncAll(std::move(*marks));
    } catch (...) {
        // Nothing is marked; the window is unlocked all the same.
    }
    if (events_.OnFinished)
        events_.OnFinished();
    state_.ThreadWorking = false;
    state_.Working = false;
}

bool SelectThread::Publish(size_t handled, const std::stop_token& stop)
{
    const size_t total = groups_->files.size();
    if (handled >= nextPublish_ || handled == total) {
        nextPublish_ = handled + std::max<size_t>(1, total / kProgressSteps);
        std::string text = label_ + " " + ShownCount(int64_t(handled)) + " / " + ShownCount(int64_t(total));
        PublishSmallProgress(progress_, int32_t(handled), std::move(text));
    }
    return !stop.stop_requested() && !state_.CancelProcess;
}

}  // namespace zendrik::results
