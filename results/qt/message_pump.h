#pragma once
// The program's one throttled message pump: long loops on the main thread call it after every
// item to stay responsive, and it lets Qt process pending events at most once every 30 ms.

#include "results/core/pump_throttle.h"

#include <cstdint>

namespace zendrik::results {

// Processes pending events when the monotonic clock has passed the throttle's next moment, and
// moves that moment 30 ms on; otherwise does nothing.
void ApplicationProcessMessages(PumpThrottle& throttle);

// The same for the loops of no window (waiting for a worker, a page change, the updater), which
// share one throttle.
void ApplicationProcessMessages();

// The same at the given moment of the monotonic clock, in milliseconds.
void ApplicationProcessMessages(PumpThrottle& throttle, int64_t nowMs);

}  // namespace zendrik::results
