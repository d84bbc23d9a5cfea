#pragma once
// Auto Select's rule: in every group the file to keep is found by up to four criteria, each
// one breaking the ties the ones before it left, and every other file of the group is checked.

#include "results/core/result_tree.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zendrik::results {

// A criterion, by its code.
enum SelectCode : uint8_t {
    scNone = 0,  // the pass is skipped
    scKeepFirst = 1,
    scKeepLast = 2,
    scKeepOldest = 3,
    scKeepNewest = 4,
    scShortestPath = 5,
    scLongestPath = 6,
    scShortestName = 7,
    scLongestName = 8,
};
inline constexpr size_t kSelectCodeCount = 9;

// The criteria in priority order, one per pass.
using SmartSelectOptions = std::array<uint8_t, 4>;

// The groups as Auto Select reads them: every file node, group by group, each group's files in
// the order the tree shows them. The rule only reads the nodes' records; the tree must keep
// them, unchanged, until the run has ended.
struct SelectionSnapshot {
    std::vector<ResultNode*> files;
    std::vector<size_t> groupEnds;  // where each group's files end in `files`
};

SelectionSnapshot SnapshotOf(const ResultTree& tree);

// Told after each group how many files are done; false ends the run.
using SelectProgress = std::function<bool(size_t handled)>;

// The check mark of every file of the snapshot, in its order (1: checked, a copy to get rid of),
// or nothing when the run was ended early. Every group keeps at least one file unchecked; when
// no criterion is given, every mark is clear.
//
// Positions count in the snapshot's order, so a sorted tree changes what first and last mean.
// The date compares as the packed value read unsigned, which is the order of the dates. Path
// and name lengths are the characters a person reads, where a byte that is not UTF-8 is shown,
// and counted, as its four-character escape.
std::optional<std::vector<uint8_t>> SelectFiles(const SmartSelectOptions& codes, const SelectionSnapshot& groups,
                                                const SelectProgress& progress = {});

}  // namespace zendrik::results
