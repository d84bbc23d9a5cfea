#include "engine/project_state.h"

#include <chrono>
#include <thread>

namespace zendrik {

TOperationState ProjectState;

TSearchCounters TOperationState::Counters() const
{
    std::lock_guard hold(SearchLock);
    return *this;
}

void TOperationState::ResetSearchCounters()
{
    std::lock_guard hold(SearchLock);
    static_cast<TSearchCounters&>(*this) = {};
}

bool PausePoint(const TOperationState& state)
{
    using namespace std::chrono_literals;
    while (state.Pause.load(std::memory_order_relaxed) && !state.CancelProcess.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(30ms);
    return state.CancelProcess.load(std::memory_order_relaxed);
}

}  // namespace zendrik
