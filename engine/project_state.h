#pragma once
// The engine's side of what the program is busy with: its status, the search's counters and
// texts, and the requests and busy flags that pass between the worker threads and the
// windows. The windows keep their own clocks, throttles and panel reports.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace zendrik {

enum ProjectStatus : int32_t { psIdle = 0, psScanning = 1, psSelecting = 2, psDeleting = 3, psCopyMove = 4 };

// The counters and texts of a search, guarded by SearchLock; a copy taken in one hold of the
// lock is one consistent moment.
struct SearchCounters {
    int32_t FilesFound = 0;
    int32_t Files = 0;
    int32_t FilesRead = 0;
    int64_t DuplicateSize = 0;
    int64_t AllFilesSize = 0;
    std::string FileOneText;
    std::string FileTwoText;
};

struct OperationState : SearchCounters {
    std::atomic<ProjectStatus> Status{psIdle};

    // Requests and busy flags: plain loads and stores from any thread.
    std::atomic<bool> Working{false};
    std::atomic<bool> ThreadWorking{false};
    std::atomic<bool> CancelProcess{false};
    std::atomic<bool> Pause{false};

    // Guards the search counters. Hold it for a few assignments only, never across file
    // operations or waits, and take no other lock while holding it.
    mutable std::mutex SearchLock;

    SearchCounters Counters() const;
    // Zeroes the search counters and texts, as a new search starts.
    void ResetSearchCounters();
};

// The one process-wide state. Workers take a reference, so tests can give them their own.
extern OperationState ProjectState;

// Waits in 30 ms steps while a pause is requested and no stop is; true when the running
// loop has to end because a stop was requested.
bool PausePoint(const OperationState& state);

}  // namespace zendrik
