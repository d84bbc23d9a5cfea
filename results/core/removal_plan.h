#pragma once
// Which files the removal commands take beyond the checked files of the whole tree (see
// CollectCheckedFiles): last-file protection holds for every command.

#include "result_tree.h"

namespace zendrik {

// "Delete Checked In Selected Group Only": the group's checked files, in order; with last-file
// protection a group whose files are all checked keeps its last one.
PNodeArray CheckedInGroupPlan(const GroupNode& group, bool protectLast);

// "Delete Selected File" refuses a file while last-file protection is on and no other copy of
// it is left in its group.
bool RefusedAsLastFile(const ResultNode& file, bool protectLast);

}  // namespace zendrik
