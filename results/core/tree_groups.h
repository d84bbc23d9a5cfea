#pragma once
// The groups of the result tree as the list writers take them: number, size and files, in
// the tree's order.

#include "engine/duplicate_groups.h"
#include "results/core/result_tree.h"

#include <vector>

namespace zendrik::results {

std::vector<DuplicateGroup> GroupsOfTree(const ResultTree& tree);

}  // namespace zendrik::results
