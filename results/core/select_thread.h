#pragma once
// Auto Select's worker: runs the rule over a snapshot of the groups on a thread of its own and
// publishes its progress for the small progress panel in the report it is lent. It never touches
// the tree: the marks go back through SyncAll.

#include "results/core/auto_select_rule.h"
#include "engine/project_state.h"
#include "results/core/small_progress_step.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zendrik::results {

class SelectThread {
public:
    // Called on the worker's thread; a window carries them over to its own.
    struct Events {
        // The marks of a run that went through, one per file of the snapshot.
        std::function<void(std::vector<uint8_t> marks)> SyncAll;
        // Last, whatever happened before.
        std::function<void()> OnFinished;
    };

    // Starts at once. A run ends early, without marks, when CancelProcess is set.
    SelectThread(OperationState& state, SmallProgressReport& progress, SmartSelectOptions codes,
                 std::shared_ptr<const SelectionSnapshot> groups, Events events);
    // Asks a running worker to stop and waits for it.
    ~SelectThread() = default;
    SelectThread(const SelectThread&) = delete;
    SelectThread& operator=(const SelectThread&) = delete;

private:
    void Execute(const std::stop_token& stop);
    // The position and text of the report, at most a few hundred times a run.
    bool Publish(size_t handled, const std::stop_token& stop);

    OperationState& state_;
    SmallProgressReport& progress_;
    const SmartSelectOptions codes_;
    const std::shared_ptr<const SelectionSnapshot> groups_;
    const Events events_;
    std::string label_;  // "Updating View" in the language of the run's start
    size_t nextPublish_ = 0;
    std::jthread thread_;  // last: starts once everything above is set
};

}  // namespace zendrik::results
