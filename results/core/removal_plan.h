#pragma once
// Which files "Delete Checked In Selected Group Only" takes: last-file protection holds for it
// as for "Delete All Checked Files" (see CollectCheckedFiles).

#include "result_tree.h"

namespace zendrik {

// "Delete Checked In Selected Group Only": the group's checked files, in order; with last-file
// protection a group whose files are all checked keeps its last one.
PNodeArray CheckedInGroupPlan(const GroupNode& group, bool protectLast);

}  // namespace zendrik
