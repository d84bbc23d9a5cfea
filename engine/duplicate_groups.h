#pragma once
// The duplicate groups of a finished search, read from the worker's index.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/file_data.h"
#include "engine/id_sorted_list.h"

namespace zendrik {

struct DuplicateGroup {
    int32_t number = 0;
    int64_t size = 0;                     // of each file
    std::vector<const FileData*> files;   // in index order
};

// Every confirmed duplicate of the index, grouped by group number, groups in number order.
// The groups point at the records; they stay valid as long as the records do.
std::vector<DuplicateGroup> CollectGroups(const IDSortedList<FileData>& index);

// Told of each group as soon as the search has confirmed it, groups in number order, on the
// search's own thread: the group is as CollectGroups will list it, and the callee returns soon.
using GroupFound = std::function<void(const DuplicateGroup& group)>;

}  // namespace zendrik
