/*
 * Drives one search from the calling thread: it starts a ScanThread on the plan, reports progress
 * while that runs and gathers the results. The worker's callbacks write to locals of RunSearch, so
 * the phase is atomic and the finish flag is guarded by a mutex. Once the flag is seen, the thread
 * is joined and TakeOutcome moves its records out.
 */
#include "engine/search_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/scan_thread.h"

namespace zendrik {

int CompareProgress(const SearchCounters& counters)
{
    if (counters.Files <= 0 || counters.AllFilesSize <= 0)
        return 0;
    // 50 of 200 files give 25; the cast drops fractions, so 199 of 200 give 99.
    return std::clamp(int(double(counters.FilesRead) / double(counters.Files) * 100), 0, 100);
}

SearchOutcome TakeOutcome(ScanThread& worker, std::vector<DuplicateGroup> groups, const OperationState& state,
                          int64_t elapsedSeconds)
{
    SearchOutcome outcome;
    outcome.groups = std::move(groups);
    // Moving the vector leaves the records themselves in place, so the pointers in groups stay
    // valid.
    outcome.records = worker.TakeRecords();
    outcome.problems = worker.Problems().All();
    outcome.totals = state.Counters();
    outcome.elapsedSeconds = elapsedSeconds;
    return outcome;
}

SearchOutcome RunSearch(const SearchPlan& plan, OperationState& state, const ProgressTick& tick,
                        std::chrono::milliseconds interval, const GroupFound& found)
{
    state.ResetSearchCounters();
    state.Pause = false;
    state.Working = true;
    state.Status = psScanning;

    std::vector<DuplicateGroup> groups;
    std::atomic<SearchPhase> phase{SearchPhase::Indexing};
    std::mutex finishLock;
    std::condition_variable finishedSignal;
    bool finished = false;

    // Declared after the locals its callbacks capture, so its destructor joins the thread while
    // they still exist.
    ScanThread worker(state);
    worker.FileList = plan.searchList;
    worker.Ignore = plan.ignore;
    worker.OnGroupFound = found;
    worker.OnProgress = [&](ScanThread& sender) {
        if (sender.Status() == tsCompareFiles)
            phase = SearchPhase::Comparing;
    };
    // Runs on the worker thread while it waits: the index is ours to read.
    worker.OnFinished = [&](ScanThread& sender) {
        groups = CollectGroups(sender.List());
        std::lock_guard hold(finishLock);
        finished = true;
        finishedSignal.notify_one();
    };

    const auto start = std::chrono::steady_clock::now();
    const auto secondsSinceStart = [&] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    };
    worker.Start();
    {
        std::unique_lock hold(finishLock);
        do {
            if (tick) {
                // The lock is released so that a slow tick does not hold up the finish callback; a
                // finish set meanwhile ends the next wait at once.
                hold.unlock();
                tick({phase, state.Counters(), secondsSinceStart()});
                hold.lock();
            }
        } while (!finishedSignal.wait_for(hold, interval, [&] { return finished; }));
    }
    worker.WaitFor();
    SearchOutcome outcome = TakeOutcome(worker, std::move(groups), state, secondsSinceStart());
    state.Status = psIdle;
    state.Working = false;
    return outcome;
}

}  // namespace zendrik
