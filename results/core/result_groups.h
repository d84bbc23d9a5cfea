#pragma once
// Filling the result tree from a finished search, and the walks and clean-ups the review's
// commands run over it.

#include <cstdint>

#include "engine/project_state.h"
#include "results/core/result_tree.h"
#include "engine/search_run.h"

namespace zendrik {

// Fills the empty tree from the outcome's groups: groups in the order their first member occurs
// in the index (the worker numbers them so), files in index order. The tree takes over the
// records of the duplicates; every other record of the outcome is freed. The outcome is left
// without records and groups.
void BuildResultGroups(ResultTree& tree, SearchOutcome& outcome);

// The node of one group found, as the tree's last group, without its files yet.
GroupNode& AddGroupNode(ResultTree& tree, const DuplicateGroup& found);

// The first group node with that number, or null.
GroupNode* FindGroupNode(const ResultTree& tree, int32_t gID);

// Nodes on both levels whose kind is `kind`.
size_t NodeCountEx(const ResultTree& tree, uint8_t kind);

// Every node of that kind, depth first.
void CollectNodesOfKind(const ResultTree& tree, PNodeArray& list, uint8_t kind);

// The checked nodes of that kind, group by group. With `honourProtect` and `protectLast` a group
// whose files are all checked keeps its last file out of the list.
void CollectCheckedFiles(const ResultTree& tree, PNodeArray& list, uint8_t kind, bool honourProtect, bool protectLast);

// Every file node of the group, checked or not, in order.
void CollectGroupFiles(PNodeArray& list, const GroupNode& group);

// Removes every group node without children.
void DeleteZeroGroups(ResultTree& tree);

// Removes the file nodes, then every group left without children; the counters follow
// (CountDuplicates). What a command took away leaves the tree this way.
void RemoveFileNodes(ResultTree& tree, std::span<ResultNode* const> files, OperationState& state);

// Removes every group node with fewer than two children; the counters follow (CountDuplicates).
void DeleteSingleFileGroups(ResultTree& tree, OperationState& state);

// FilesFound and DuplicateSize of `state` become those of the groups that still hold two files
// or more, under its SearchLock: a file left alone in its group is no duplicate any more,
// whether or not its group is still shown.
void CountDuplicates(const ResultTree& tree, OperationState& state);

void UncheckAllFiles(ResultTree& tree);
// Unchecks the file nodes of `node` when it is a group node; otherwise does nothing.
void UncheckGroupFiles(ResultNode& node);
// Sets the check mark of every file node in the list.
void SetChecks(std::span<ResultNode* const> files, bool checked);

}  // namespace zendrik
