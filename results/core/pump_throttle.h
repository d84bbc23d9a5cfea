#pragma once
// When the throttled message pump may run: at most once every 30 ms of a 64-bit monotonic
// clock, so neither a busy loop nor a long uptime can stop it.

#include <cstdint>

namespace zendrik::results {

inline constexpr int64_t kPumpIntervalMs = 30;

// True when `nowMs` lies past `nextApm`; then `nextApm` becomes `nowMs` plus the interval.
bool PumpDue(int64_t nowMs, int64_t& nextApm);

// The throttle of one pump or refresh: the moment after which it may run again. A new or
// cleared throttle is due at once.
struct PumpThrottle {
    int64_t nextDue = 0;

    bool DueAt(int64_t nowMs) { return PumpDue(nowMs, nextDue); }
};

// Milliseconds of the system's monotonic clock, never wrapping.
int64_t MonotonicMs();

}  // namespace zendrik::results
