/*
 * Keeps the two-level tree's nodes in a memory pool and the display order in vectors of pointers,
 * so sorting or erasing never moves a node. Removals first unlink nodes and renumber the rest,
 * then pass them to Free, which either destroys them or parks them in held_ until
 * ReleaseHeldNodes. Destroy is the single place where a node ends, after OnFreeNode has seen it
 * intact. The pool is unsynchronized, so the tree must not be changed from two threads at once.
 */
#include "results/core/result_tree.h"

#include <algorithm>
#include <unordered_set>

namespace zendrik {
namespace {

template <class Node>
void Renumber(std::vector<Node*>& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->row = int32_t(i);
}

// Drops the listed nodes from `nodes`, keeping the order of the rest.
template <class Node>
void EraseListed(std::vector<Node*>& nodes, const std::unordered_set<ResultNode*>& listed)
{
    std::erase_if(nodes, [&](Node* n) { return listed.contains(n); });
    Renumber(nodes);
}

}  // namespace

// Chunks of a few thousand nodes: big enough to cost nothing per node, small enough that the last
// one, half filled, wastes little.
ResultTree::ResultTree() : pool_(std::pmr::pool_options{.max_blocks_per_chunk = 4096, .largest_required_pool_block = 0})
{
}

// The pool would give back its memory without running node destructors, leaking the records and
// the children vectors; Clear runs them first.
ResultTree::~ResultTree()
{
    Clear();
}

GroupNode& ResultTree::AddGroup(std::unique_ptr<FileData> header)
{
    std::pmr::polymorphic_allocator<> alloc(&pool_);
    GroupNode* group = alloc.new_object<GroupNode>();
    group->record = std::move(header);
    group->row = int32_t(groups_.size());
    groups_.push_back(group);
    return *group;
}

ResultNode& ResultTree::AddFile(GroupNode& group, std::unique_ptr<FileData> record, size_t expectedChildren)
{
    std::pmr::polymorphic_allocator<> alloc(&pool_);
    ResultNode* file = alloc.new_object<ResultNode>();
    file->record = std::move(record);
    file->parent = &group;
    file->row = int32_t(group.children.size());
    // Reserving the known group size up front avoids repeated growth; the default 0 leaves growth
    // to the vector.
    if (expectedChildren > group.children.capacity())
        group.children.reserve(expectedChildren);
    group.children.push_back(file);
    return *file;
}

void ResultTree::RemoveFiles(std::span<ResultNode* const> files)
{
    // A copy of the list, so the caller may pass a group's own children vector, and a node listed
    // twice is freed once.
    const std::unordered_set<ResultNode*> listed(files.begin(), files.end());
    std::unordered_set<GroupNode*> touched;
    // Each file needs a parent, read here while the nodes still exist. Collecting the groups first
    // means each is filtered and renumbered once, however many files it loses.
    for (ResultNode* file : files)
        touched.insert(file->parent);
    for (GroupNode* group : touched)
        EraseListed(group->children, listed);
    for (ResultNode* file : listed)
        Free(file);
}

void ResultTree::RemoveGroups(std::span<GroupNode* const> groups)
{
    const std::unordered_set<ResultNode*> listed(groups.begin(), groups.end());
    // Unlinked before being freed, so groups_ holds no freed node when OnFreeNode runs.
    EraseListed(groups_, listed);
    for (ResultNode* group : listed)
        Free(group);
}

void ResultTree::Clear()
{
    for (GroupNode* group : groups_)
        Free(group);
    groups_.clear();
    // Must precede the pool's release, since held nodes live in the pool too. It also ends
    // holding.
    ReleaseHeldNodes();
    pool_.release();
}

void ResultTree::ReleaseHeldNodes()
{
    holding_ = false;
    for (ResultNode* node : held_)
        Destroy(node);
    held_.clear();
}

void ResultTree::Arrange(const std::function<void(std::span<ResultNode*>)>& arrange)
{
    // A vector of GroupNode pointers cannot be viewed as a span of ResultNode pointers, hence the
    // copy. The callback may only reorder: a dropped or repeated pointer would lose a node or free
    // it twice.
    std::vector<ResultNode*> top(groups_.begin(), groups_.end());
    arrange(top);
    std::ranges::transform(top, groups_.begin(), [](ResultNode* group) { return static_cast<GroupNode*>(group); });
    Renumber(groups_);
    for (GroupNode* group : groups_) {
        arrange(group->children);
        Renumber(group->children);
    }
}

void ResultTree::Free(ResultNode* node)
{
    if (node->IsGroup()) {
        auto& children = static_cast<GroupNode*>(node)->children;
        // Children go before their group, also into held_, so a file's parent still exists when
        // OnFreeNode gets the file.
        for (ResultNode* file : children)
            Free(file);
        children.clear();
    }
    if (holding_)
        held_.push_back(node);
    else
        Destroy(node);
}

void ResultTree::Destroy(ResultNode* node)
{
    if (OnFreeNode)
        OnFreeNode(*node);
    std::pmr::polymorphic_allocator<> alloc(&pool_);
    // ResultNode has no virtual destructor, so the real type must be named for the children vector
    // to be destroyed and the right block size returned to the pool.
    if (node->IsGroup())
        alloc.delete_object(static_cast<GroupNode*>(node));
    else
        alloc.delete_object(node);
}

}  // namespace zendrik
