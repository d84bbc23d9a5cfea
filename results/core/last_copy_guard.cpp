/*
 * Decides which groups a command must leave alone by splitting a group's children into the checked
 * nodes it would take and the copies that stay. GroupsWithoutKeptCopy examines the staying copies
 * on the disk until one is intact, while IsAKeptCopy compares file identities to find a node's own
 * file among them. Both work from the checked marks as they are at the time of the call.
 */
#include "last_copy_guard.h"

#include <algorithm>
#include <unordered_set>

namespace zendrik::results {

namespace {

// The checked file nodes of the list: what the command takes away.
std::unordered_set<const ResultNode*> TakenNodes(std::span<ResultNode* const> nodes)
{
    std::unordered_set<const ResultNode*> taken;
    for (const ResultNode* node : nodes)
        if (node && !node->IsGroup() && node->checked)
            taken.insert(node);
    return taken;
}

// Children without a record are left out, having no path to check, so callers may dereference
// record on each result.
std::vector<const ResultNode*> KeptCopies(const GroupNode& group, const std::unordered_set<const ResultNode*>& taken)
{
    std::vector<const ResultNode*> kept;
    for (const ResultNode* child : group.children)
        if (!taken.contains(child) && child->record)
            kept.push_back(child);
    return kept;
}

}  // namespace

std::vector<GroupRefusal> GroupsWithoutKeptCopy(std::span<ResultNode* const> nodes, bool protectLast)
{
    std::vector<GroupRefusal> refusals;
    if (!protectLast)
        return refusals;
    const auto taken = TakenNodes(nodes);
    std::unordered_set<const GroupNode*> seen;
    for (const ResultNode* node : nodes) {
        // The order matters: a null entry is never in taken, so node is not dereferenced for it,
        // and the insert comes last so that a group is judged once, however many of its files are
        // taken.
        if (!taken.contains(node) || !node->parent || !seen.insert(node->parent).second)
            continue;
        const auto kept = KeptCopies(*node->parent, taken);
        if (kept.empty()) {
            refusals.push_back(
                {node->parent, KeptCopyFault::NoneLeft, node->parent->children.back()->record->FullPath()});
            continue;
        }
        // The last copy that stays speaks for the group when none of them is intact.
        FileChange last = FileChange::Same;
        for (const ResultNode* copy : kept)
            if ((last = CheckFileUnchanged(*copy->record)) == FileChange::Same)
                break;
        if (last != FileChange::Same)
            refusals.push_back({node->parent, last == FileChange::Gone ? KeptCopyFault::Gone : KeptCopyFault::Changed,
                                kept.back()->record->FullPath()});
    }
    return refusals;
}

bool IsAKeptCopy(const ResultNode& node, std::span<ResultNode* const> nodes)
{
    if (!node.parent || !node.record)
        return false;
    const auto self = IdentityOf(node.record->FullPath());
    if (!self)
        return false;
    const auto kept = KeptCopies(*node.parent, TakenNodes(nodes));
    return std::any_of(kept.begin(), kept.end(), [&](const ResultNode* copy) {
        // A copy that cannot be examined yields nullopt, which does not equal self, as self holds
        // a value here.
        return copy != &node && IdentityOf(copy->record->FullPath()) == self;
    });
}

}  // namespace zendrik::results
