#pragma once
// When the throttled message pump may run: at most once every 30 ms of a 64-bit monotonic
// clock, so neither a busy loop nor a long uptime can stop it.

#include <cstdint>

namespace zendrik::results {

inline constexpr int64_t kPumpIntervalMs = 30;

// True when `nowMs` lies past `nextApm`; then `nextApm` becomes `nowMs` plus the interval.
bool PumpDue(int64_t nowMs, int64_t& nextApm);

// Milliseconds of the system's monotonic clock, never wrapping.
int64_t MonotonicMs();

}  // namespace zendrik::results
