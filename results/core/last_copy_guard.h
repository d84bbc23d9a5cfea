#pragma once
// Last-file protection on the disk: before a command takes files away (removal, backup, move),
// every group it touches must keep a copy that stays where the search found it, unchanged.

#include <span>
#include <string>
#include <vector>

#include "file_check.h"
#include "result_tree.h"

namespace zendrik::results {

enum class KeptCopyFault {
    NoneLeft,  // every file of the group would be taken
    Gone,      // the copies that stay are no longer on the disk
    Changed,   // the copies that stay differ from what the search compared
};

struct GroupRefusal {
    const GroupNode* group = nullptr;
    KeptCopyFault fault = KeptCopyFault::NoneLeft;
    std::string keptPath;  // the last copy that stays (with NoneLeft: the group's last file), for the log
};

// The groups of the checked file nodes in `nodes` that must not be touched: with protection on,
// a group is refused unless at least one of its files that stay (its file nodes not in `nodes`,
// or unchecked) is on the disk as the search saw it. Nothing is refused with protection off.
std::vector<GroupRefusal> GroupsWithoutKeptCopy(std::span<ResultNode* const> nodes, bool protectLast);

// Whether the node's file is, under another path, one of its group's files that stay (a file
// reached through a link or a second mount is never its own duplicate).
bool IsAKeptCopy(const ResultNode& node, std::span<ResultNode* const> nodes);

}  // namespace zendrik::results
