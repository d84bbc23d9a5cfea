#pragma once
// The running search's own clock, on the monotonic milliseconds of the search's services: when
// it started and how long it stood paused, so the elapsed time leaves the pauses out. Touched
// by the user-interface thread only.

#include <cstdint>

namespace zendrik::search {

struct SearchClock {
    int64_t startMs = 0;
    int64_t pauseStartMs = 0;
    int64_t pausedMs = 0;  // every pause that ended, together
    // The elapsed time last shown; the search's outcome reports it.
    int64_t elapsedSeconds = 0;

    void PauseAt(int64_t nowMs) { pauseStartMs = nowMs; }
    // The pause begun at PauseAt ends: its time is no search time.
    void ResumeAt(int64_t nowMs) { pausedMs += nowMs - pauseStartMs; }
    // Whole seconds searched up to `nowMs`, the pauses left out.
    int64_t SecondsAt(int64_t nowMs) const { return (nowMs - startMs - pausedMs) / 1000; }
};

}  // namespace zendrik::search
