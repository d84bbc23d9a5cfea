/*
 * Decides by a steady clock whether a throttled pump may run again, moving the caller's deadline
 * only when it does.
 */
#include "results/core/pump_throttle.h"

#include <chrono>

namespace zendrik::results {

bool PumpDue(int64_t nowMs, int64_t& nextApm)
{
    if (nowMs <= nextApm)
        return false;
    // Counted from now, so missed intervals are not made up: a run at 100 sets 130, and 131 is due
    // next.
    nextApm = nowMs + kPumpIntervalMs;
    return true;
}

int64_t MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zendrik::results
