/*
 * Copies and clears the search counters under SearchLock, and holds a worker's loop while a pause
 * is requested.
 */
#include "engine/project_state.h"

#include <chrono>
#include <thread>

namespace zendrik {

OperationState ProjectState;

SearchCounters OperationState::Counters() const
{
    std::lock_guard hold(SearchLock);
    return *this;
}

void OperationState::ResetSearchCounters()
{
    std::lock_guard hold(SearchLock);
    // Assigns the base part alone, so Status and the request flags keep their values.
    static_cast<SearchCounters&>(*this) = {};
}

bool PausePoint(const OperationState& state)
{
    using namespace std::chrono_literals;
    while (state.Pause.load(std::memory_order_relaxed) && !state.CancelProcess.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(30ms);
    return state.CancelProcess.load(std::memory_order_relaxed);
}

}  // namespace zendrik
