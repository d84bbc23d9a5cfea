#include "result_groups.h"

#include <algorithm>
#include <functional>
#include <mutex>

namespace zendrik {

void BuildResultGroups(ResultTree& tree, SearchOutcome& outcome)
{
    // Records by address, so each member finds the record that owns it without a walk. The
    // places are found first: a record taken out would break the order the search relies on.
    auto records = std::move(outcome.records);
    const auto address = [](const std::unique_ptr<TFileData>& r) { return r.get(); };
    std::ranges::sort(records, std::less<>{}, address);
    std::vector<size_t> places;
    for (const DuplicateGroup& found : outcome.groups)
        for (const TFileData* member : found.files)
            places.push_back(
                size_t(std::ranges::lower_bound(records, member, std::less<>{}, address) - records.begin()));

    auto place = places.begin();
    for (const DuplicateGroup& found : outcome.groups) {
        auto header = std::make_unique<TFileData>();
        header->kind = kindGroupHeader;
        header->gID = found.number;
        header->Size = found.files.empty() ? found.size : found.files.front()->Size;
        GroupNode& group = tree.AddGroup(std::move(header));
        for (const TFileData* member : found.files) {
            const size_t at = *place++;
            if (at < records.size() && records[at].get() == member && member->kind == kindDuplicate && member->gID >= 0)
                tree.AddFile(group, std::move(records[at]), found.files.size());
        }
    }
    outcome.groups = std::vector<DuplicateGroup>();  // with its storage
    // What is left, the records of files without a copy, is freed with `records`.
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
        count += group->kind == kind;
        count += size_t(std::ranges::count(group->children, kind, &ResultNode::kind));
    }
    return count;
}

void CollectNodesOfKind(const ResultTree& tree, PNodeArray& list, uint8_t kind)
{
    list.clear();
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
            if (child->kind != kind || !child->checked)
                continue;
            // Only a group whose every file is checked reaches its last file with this count.
            if (spareLast && taken + 1 == group->children.size())
                break;
            list.push_back(child);
            ++taken;
        }
    }
    list.shrink_to_fit();
}

void CollectGroupFiles(PNodeArray& list, const GroupNode& group)
{
    list.assign(group.children.begin(), group.children.end());
}

void DeleteZeroGroups(ResultTree& tree)
{
    std::vector<GroupNode*> empty;
    std::ranges::copy_if(tree.Groups(), std::back_inserter(empty),
                         [](const GroupNode* g) { return g->children.empty(); });
    tree.RemoveGroups(empty);
}

void DeleteSingleFileGroups(ResultTree& tree, TOperationState& state)
{
    std::vector<GroupNode*> small;
    std::ranges::copy_if(tree.Groups(), std::back_inserter(small),
                         [](const GroupNode* g) { return g->children.size() < 2; });
    for (const GroupNode* group : small) {
        if (group->children.size() != 1)
            continue;
        const TFileData* lone = group->children.front()->record.get();
        std::lock_guard hold(state.SearchLock);
        state.FilesFound -= 1;
        state.DuplicateSize -= lone ? lone->Size : 0;
    }
    tree.RemoveGroups(small);
}

void UncheckAllFiles(ResultTree& tree)
{
    for (GroupNode* group : tree.Groups())
        UncheckGroupFiles(*group);
}

void UncheckGroupFiles(ResultNode& node)
{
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
