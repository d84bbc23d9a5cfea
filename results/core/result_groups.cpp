/*
 * Moves a search's outcome into the result tree and runs the bulk operations on it: collecting
 * nodes into lists, removing files or groups, and setting check marks. BuildResultGroups matches
 * records to group members, then adds the groups and their files in order. The removals hand their
 * nodes to the tree and then recount the totals in OperationState, except DeleteZeroGroups, which
 * leaves counting to its caller. The collecting functions replace whatever the list held before.
 */
#include "results/core/result_groups.h"

#include <algorithm>
#include <functional>
#include <mutex>

namespace zendrik {

void BuildResultGroups(ResultTree& tree, SearchOutcome& outcome)
{
    // The records and the members, both by address: one walk side by side hands each member
    // the record that owns it.
    auto records = std::move(outcome.records);
    // std::less gives a total order even for pointers into separate allocations, which the plain <
    // operator does not promise.
    const std::less<const FileData*> before;
    std::ranges::sort(records, before, [](const std::unique_ptr<FileData>& r) { return r.get(); });
    // The place is the member's position across all groups: groups of 2 and 3 files get places 0
    // to 1 and 2 to 4. It restores the groups' order after the sort by address.
    std::vector<std::pair<const FileData*, size_t>> members;  // with the place in the groups' order
    for (const DuplicateGroup& found : outcome.groups)
        for (const FileData* member : found.files)
            members.emplace_back(member, members.size());
    std::ranges::sort(members, before, &std::pair<const FileData*, size_t>::first);
    std::vector<std::unique_ptr<FileData>> owned(members.size());
    auto record = records.begin();
    for (const auto& [member, place] : members) {
        // Both lists ascend, so skipped records belong to no later member and the walk never goes
        // back.
        while (record != records.end() && before(record->get(), member))
            ++record;
        // A member without a matching record, of another kind or with a negative gID leaves its
        // slot in `owned` null. Stepping past a moved record also keeps a repeated member from
        // claiming it twice.
        if (record != records.end() && record->get() == member && member->kind == kindDuplicate && member->gID >= 0)
            owned[place] = std::move(*record++);
    }
    records.clear();  // frees the files without a copy

    // Advances for every member, null slots included; otherwise each later file would land in the
    // wrong place or group.
    auto next = owned.begin();
    for (const DuplicateGroup& found : outcome.groups) {
        GroupNode& group = AddGroupNode(tree, found);
        for (size_t i = 0; i < found.files.size(); ++i, ++next)
            if (*next)
                tree.AddFile(group, std::move(*next), found.files.size());
    }
    // Assigning a new vector gives up the old buffer, which clear() would keep.
    outcome.groups = std::vector<DuplicateGroup>();  // with its storage
}

GroupNode& AddGroupNode(ResultTree& tree, const DuplicateGroup& found)
{
    auto header = std::make_unique<FileData>();
    header->kind = kindGroupHeader;
    header->gID = found.number;
    header->Size = found.size;  // of each member
    return tree.AddGroup(std::move(header));
}

GroupNode* FindGroupNode(const ResultTree& tree, int32_t gID)
{
    const auto& groups = tree.Groups();
    const auto it = std::ranges::find_if(
        groups, [&](const GroupNode* g) { return g->kind == kindGroupHeader && g->record && g->record->gID == gID; });
    return it == groups.end() ? nullptr : *it;
}

size_t NodeCountEx(const ResultTree& tree, uint8_t kind)
{
    size_t count = 0;
    for (const GroupNode* group : tree.Groups()) {
        // The comparison adds 1 or 0 for the group node itself.
        count += group->kind == kind;
        count += size_t(std::ranges::count(group->children, kind, &ResultNode::kind));
    }
    return count;
}

void CollectNodesOfKind(const ResultTree& tree, PNodeArray& list, uint8_t kind)
{
    list.clear();
    // The exact count, so the list fills without reallocating.
    list.reserve(NodeCountEx(tree, kind));
    for (GroupNode* group : tree.Groups()) {
        if (group->kind == kind)
            list.push_back(group);
        std::ranges::copy_if(group->children, std::back_inserter(list),
                             [&](const ResultNode* n) { return n->kind == kind; });
    }
}

void CollectCheckedFiles(const ResultTree& tree, PNodeArray& list, uint8_t kind, bool honourProtect, bool protectLast)
{
    list.clear();
    list.reserve(NodeCountEx(tree, kind));
    const bool spareLast = honourProtect && protectLast;
    for (const GroupNode* group : tree.Groups()) {
        size_t taken = 0;
        for (ResultNode* child : group->children) {
            // With protection on and three files all checked, two are listed and the break comes
            // at the third, where taken is 2. If one of the three is unchecked, taken is at most 1
            // at a checked file, so both checked files are listed.
            if (child->kind != kind || !child->checked)
                continue;
            // Only a group whose every file is checked reaches its last file with this count.
            if (spareLast && taken + 1 == group->children.size())
                break;
            list.push_back(child);
            ++taken;
        }
    }
    // The reserve above counted unchecked nodes as well; this asks for the surplus to be given
    // back.
    list.shrink_to_fit();
}

void CollectGroupFiles(PNodeArray& list, const GroupNode& group)
{
    list.assign(group.children.begin(), group.children.end());
}

void DeleteZeroGroups(ResultTree& tree)
{
    // Gathered first, because RemoveGroups edits the very vector that Groups() refers to.
    std::vector<GroupNode*> empty;
    std::ranges::copy_if(tree.Groups(), std::back_inserter(empty),
                         [](const GroupNode* g) { return g->children.empty(); });
    tree.RemoveGroups(empty);
}

void RemoveFileNodes(ResultTree& tree, std::span<ResultNode* const> files, OperationState& state)
{
    // Files go first, so that groups emptied by this step are found by the next. Unless the tree
    // holds freed nodes, the caller's pointers in `files` are dangling afterwards.
    tree.RemoveFiles(files);
    DeleteZeroGroups(tree);
    CountDuplicates(tree, state);
}

void DeleteSingleFileGroups(ResultTree& tree, OperationState& state)
{
    std::vector<GroupNode*> small;
    // Fewer than two includes empty groups; a lone file is freed along with its group.
    std::ranges::copy_if(tree.Groups(), std::back_inserter(small),
                         [](const GroupNode* g) { return g->children.size() < 2; });
    tree.RemoveGroups(small);
    CountDuplicates(tree, state);
}

void CountDuplicates(const ResultTree& tree, OperationState& state)
{
    int32_t files = 0;
    int64_t size = 0;
    for (const GroupNode* group : tree.Groups()) {
        if (group->children.size() < 2)
            continue;
        files += int32_t(group->children.size());
        // A node without a record still counts as a file but adds no bytes.
        for (const ResultNode* file : group->children)
            size += file->record ? file->record->Size : 0;
    }
    // The walk is finished before locking, so the lock covers just the two assignments and its
    // holders see both totals change together.
    std::lock_guard hold(state.SearchLock);
    state.FilesFound = files;
    state.DuplicateSize = size;
}

void UncheckAllFiles(ResultTree& tree)
{
    for (GroupNode* group : tree.Groups())
        UncheckGroupFiles(*group);
}

void UncheckGroupFiles(ResultNode& node)
{
    // This test is what makes the cast below valid.
    if (node.kind != kindGroupHeader)
        return;
    SetChecks(static_cast<GroupNode&>(node).children, false);
}

void SetChecks(std::span<ResultNode* const> files, bool checked)
{
    for (ResultNode* file : files)
        if (file->kind == kindDuplicate)
            file->checked = checked;
}

}  // namespace zendrik
