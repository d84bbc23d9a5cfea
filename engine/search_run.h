#pragma once
// One search with the engine's worker, from the start to the hand-over of its groups.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/duplicate_groups.h"
#include "engine/file_data.h"
#include "engine/problem_sink.h"
#include "engine/project_state.h"
#include "engine/search_list.h"

namespace zendrik {

enum class SearchPhase { Indexing, Comparing, Finished };

// Where a running search stands, as a front end shows it.
struct ProgressSnapshot {
    SearchPhase phase = SearchPhase::Indexing;
    SearchCounters counters;
    int64_t elapsedSeconds = 0;
};

struct SearchOutcome {
    std::vector<std::unique_ptr<FileData>> records;   // every record the walk made
    std::vector<DuplicateGroup> groups;               // pointing into records
    SearchCounters totals;
    std::vector<Problem> problems;  // what could not be searched; empty for a complete result
    int64_t elapsedSeconds = 0;
};

using ProgressTick = std::function<void(const ProgressSnapshot&)>;

class ScanThread;

// Whole percent of the index handled by the compare phase; 0 while nothing is indexed.
int CompareProgress(const SearchCounters& counters);

// What a finished worker hands over besides its groups: its records, its problems and the
// totals. Called while the worker waits in its finish notification, or once it has ended.
SearchOutcome TakeOutcome(ScanThread& worker, std::vector<DuplicateGroup> groups, const OperationState& state,
                          int64_t elapsedSeconds);

// Runs the worker over the plan's search list with its protected prefixes and waits for its
// finish notification, calling `tick` (when set) at once and then every `interval` meanwhile.
// A stop request is CancelProcess on `state`; it is left as the caller set it, so a request
// that came before the start is kept. `found`, when set, is told of each group as it is confirmed.
SearchOutcome RunSearch(const SearchPlan& plan, OperationState& state, const ProgressTick& tick = {},
                        std::chrono::milliseconds interval = std::chrono::milliseconds(200),
                        const GroupFound& found = {});

}  // namespace zendrik
