#include "engine/duplicate_groups.h"

#include <algorithm>
#include <unordered_map>

namespace zendrik {

std::vector<DuplicateGroup> CollectGroups(const IDSortedList<FileData>& index)
{
    std::vector<DuplicateGroup> groups;
    std::unordered_map<int32_t, size_t> position;  // group number -> place in groups
    for (int32_t i = 0; i < index.Count(); ++i) {
        const FileData* f = index.GetData(i);
        if (!f || f->kind != kindDuplicate || f->gID < 0)
            continue;
        const auto [it, isNew] = position.try_emplace(f->gID, groups.size());
        if (isNew)
            groups.push_back({f->gID, f->Size, {}});
        groups[it->second].files.push_back(f);
    }
    // The worker numbers groups as their first members appear in the index, so this keeps the
    // window's order; sorting makes the number order explicit.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.number < b.number; });
    return groups;
}

}  // namespace zendrik
