#pragma once
// The duplicates of a finished search as a two-level tree: one group node per set of identical
// files, under it one file node per member. Nodes keep their address for their whole life, so
// callers may hold lists of them; the tree owns every node and every record a node points to.

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

#include "engine/file_data.h"

namespace zendrik {

struct GroupNode;

struct ResultNode {
    std::unique_ptr<FileData> record;   // freed with the node; null only for a broken node
    GroupNode* parent = nullptr;        // the group of a file node; null for a group node
    int32_t row = 0;                    // place among its siblings
    uint8_t kind = kindDuplicate;       // kindGroupHeader or kindDuplicate: walks decide by this
    bool checked = false;               // selected for removal, backup, copy or move (file nodes)

    bool IsGroup() const { return kind == kindGroupHeader; }
};

struct GroupNode : ResultNode {
    std::vector<ResultNode*> children;  // in display order

    GroupNode() { kind = kindGroupHeader; }
};

// Nodes in the order a command handles them.
using PNodeArray = std::vector<ResultNode*>;

class ResultTree {
public:
    ResultTree();
    ~ResultTree();
    ResultTree(const ResultTree&) = delete;
    ResultTree& operator=(const ResultTree&) = delete;

    // The top level, in display order.
    const std::vector<GroupNode*>& Groups() const { return groups_; }
    bool Empty() const { return groups_.empty(); }

    // Appends a group node carrying `header` (a record of kind 4).
    GroupNode& AddGroup(std::unique_ptr<FileData> header);
    // Appends an unchecked file node for `record` under `group`.
    ResultNode& AddFile(GroupNode& group, std::unique_ptr<FileData> record, size_t expectedChildren = 0);

    // Frees the given file nodes and their records; their groups stay, even when emptied.
    void RemoveFiles(std::span<ResultNode* const> files);
    // Frees the given group nodes with all their children.
    void RemoveGroups(std::span<GroupNode* const> groups);
    void Clear();

    // Lets `arrange` permute each level in place (the top level first, then every group's
    // children) and numbers the rows anew.
    void Arrange(const std::function<void(std::span<ResultNode*>)>& arrange);

    // While held, the nodes that leave the tree stay in memory, with their records, until
    // ReleaseHeldNodes: a view that has not heard of the change yet may still ask about them.
    void HoldFreedNodes() { holding_ = true; }
    const std::vector<ResultNode*>& HeldNodes() const { return held_; }
    void ReleaseHeldNodes();

    // Called for every node just before it is freed.
    std::function<void(const ResultNode&)> OnFreeNode;

private:
    void Free(ResultNode* node);
    void Destroy(ResultNode* node);

    // Nodes come from pools without a per-allocation header, which keeps a file node at the
    // size of its fields.
    std::pmr::unsynchronized_pool_resource pool_;
    std::vector<GroupNode*> groups_;
    bool holding_ = false;
    std::vector<ResultNode*> held_;
};

}  // namespace zendrik
