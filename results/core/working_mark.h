#pragma once
// Marks the program as busy with a run on the main thread for as long as the mark lives: the
// run's status, Working set and a fresh stop request. Closing the main window meanwhile asks
// the run to stop and waits for it. Marks nest: each puts back what it found.

#include "engine/project_state.h"

namespace zendrik::results {

class TWorkingMark {
public:
    TWorkingMark(TOperationState& state, TProjectStatus status)
        : state_(state),
          status_(state.Status.exchange(status)),
          working_(state.Working.exchange(true))
    {
        state_.CancelProcess = false;
    }
    ~TWorkingMark()
    {
        state_.Status = status_;
        state_.Working = working_;
    }
    TWorkingMark(const TWorkingMark&) = delete;
    TWorkingMark& operator=(const TWorkingMark&) = delete;

private:
    TOperationState& state_;
    TProjectStatus status_;
    bool working_;
};

}  // namespace zendrik::results
