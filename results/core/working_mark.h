#pragma once
// Marks the program as busy with a run on the main thread for as long as the mark lives: the
// run's status, Working set and a fresh stop request. Closing the main window meanwhile asks
// the run to stop and waits for it. Marks nest: each puts back what it found.

#include "engine/project_state.h"

namespace zendrik::results {

class WorkingMark {
public:
    WorkingMark(OperationState& state, ProjectStatus status)
        : state_(state),
          status_(state.Status.exchange(status)),
          working_(state.Working.exchange(true))
    {
        state_.CancelProcess = false;
    }
    ~WorkingMark()
    {
        state_.Status = status_;
        state_.Working = working_;
    }
    WorkingMark(const WorkingMark&) = delete;
    WorkingMark& operator=(const WorkingMark&) = delete;

private:
    OperationState& state_;
    ProjectStatus status_;
    bool working_;
};

}  // namespace zendrik::results
