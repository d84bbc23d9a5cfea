/*
 * Flattens the tree's groups into a list that copies number and size but only points to the file
 * records, so it must not be used after those records are gone.
 */
#include "results/core/tree_groups.h"

namespace zendrik::results {

std::vector<DuplicateGroup> GroupsOfTree(const ResultTree& tree)
{
    std::vector<DuplicateGroup> groups;
    groups.reserve(tree.Groups().size());
    for (const GroupNode* group : tree.Groups()) {
        DuplicateGroup& out = groups.emplace_back();
        out.number = group->record->gID;
        out.size = group->record->Size;
        out.files.reserve(group->children.size());
        for (const ResultNode* file : group->children)
            out.files.push_back(file->record.get());
    }
    return groups;
}

}  // namespace zendrik::results
