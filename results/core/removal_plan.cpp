/*
 * Decides which files a command may act on, without changing the tree or the disk. PlanFileAct
 * first gathers the checked files of the list, then has JudgeGroup rule on a group when its first
 * taken file comes up, and reuses that ruling for the group's other files. The ruling yields
 * either a refusal or the list of copies that stay, against which each taken file is compared.
 * CheckedInGroupPlan is a separate, simpler selection that looks at nothing on the disk.
 */
#include "results/core/removal_plan.h"

#include "results/core/desktop_trash.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace zendrik::results {
namespace {

using TakenSet = std::unordered_set<const ResultNode*>;

// Matches hard links: equal inode numbers mean one file only on the same device. Inode 0 never
// matches, so two records without a number are not mistaken for one file.
bool SameFile(const FileData& a, const FileData& b)
{
    return a.Inode != 0 && a.Inode == b.Inode && a.Device == b.Device;
}

// The group's verdict: nothing when it may give its files away, else why not. On return `kept`
// holds the copies that stay, the intact one first.
std::optional<GroupRefusal> JudgeGroup(const GroupNode& group, const TakenSet& taken, FileAct act, bool protectLast,
                                       std::string_view homeTrash, const FileLook& look,
                                       std::vector<const ResultNode*>& kept)
{
    std::vector<const ResultNode*> inTrash;
    for (const ResultNode* child : group.children) {
        if (taken.contains(child) || !child->record)
            continue;
        (IsInTrash(child->record->FullPath(), homeTrash) ? inTrash : kept).push_back(child);
    }
    if (kept.empty()) {
        // Tested before protectLast, so a group whose only remaining copy lies in a Trash is
        // refused even with protection off.
        if (!inTrash.empty())
            return GroupRefusal{&group, KeptCopyFault::InTrash, inTrash.front()->record->FullPath()};
        if (JoinsKeptCopy(act))
            return GroupRefusal{&group, KeptCopyFault::NoneToJoin, group.children.back()->record->FullPath()};
        if (!protectLast)
            return std::nullopt;  // every file is checked and taken: the user chose to lose them all
        return GroupRefusal{&group, KeptCopyFault::NoneLeft, group.children.back()->record->FullPath()};
    }
    // The last copy that stays speaks for the group when none of them is intact.
    FileChange change = FileChange::Gone;
    // Stops at the first intact copy, so later ones are not looked at. With A gone and B intact,
    // the rotation turns A, B, C into B, A, C, leaving the others in order.
    for (auto copy = kept.begin(); copy != kept.end(); ++copy) {
        if ((change = look(*(*copy)->record)) == FileChange::Same) {
            std::rotate(kept.begin(), copy, copy + 1);
            return std::nullopt;
        }
    }
    return GroupRefusal{&group, change == FileChange::Gone ? KeptCopyFault::Gone : KeptCopyFault::Changed,
                        kept.back()->record->FullPath()};
}

}  // namespace

FilePlan PlanFileAct(std::span<ResultNode* const> nodes, FileAct act, bool protectLast, std::string_view homeTrash,
                     const FileLook& look)
{
    FilePlan plan;
    plan.act = act;
    // Must be complete before any group is judged, as a group's files may be scattered over the
    // list. A checked file that is not in the list counts as a copy that stays.
    TakenSet taken;
    for (ResultNode* node : nodes) {
        if (!node || node->IsGroup())
            continue;
        plan.files.push_back({node, node->checked ? Verdict::Take : Verdict::Leave});
        if (node->checked)
            taken.insert(node);
    }
    if (act == FileAct::Copy)
        return plan;

    std::unordered_set<const GroupNode*> refused;
    for (PlannedFile& file : plan.files) {
        const GroupNode* group = file.node->parent;
        // A file without a group is taken without any check for a remaining copy.
        if (file.verdict != Verdict::Take || !group)
            continue;
        if (!plan.kept.contains(group) && !refused.contains(group)) {
            std::vector<const ResultNode*> kept;
            if (auto refusal = JudgeGroup(*group, taken, act, protectLast, homeTrash, look, kept)) {
                plan.refused.push_back(std::move(*refusal));
                refused.insert(group);
            } else {
                // A group that may go whole gets an empty list here; the entry itself marks it as
                // judged, and at() below relies on it.
                plan.kept.emplace(group, std::move(kept));
            }
        }
        if (refused.contains(group)) {
            file.verdict = Verdict::GroupRefused;
            continue;
        }
        const auto& kept = plan.kept.at(group);
        // If a and b are hard links to one file and only a is checked, a gets SameAsKeptCopy.
        if (std::ranges::any_of(kept, [&](const ResultNode* copy) { return SameFile(*copy->record, *file.node->record); }))
            file.verdict = Verdict::SameAsKeptCopy;
    }
    return plan;
}

PNodeArray CheckedInGroupPlan(const GroupNode& group, bool protectLast)
{
    PNodeArray plan;
    std::ranges::copy_if(group.children, std::back_inserter(plan),
                         [](const ResultNode* file) { return file->kind == kindDuplicate && file->checked; });
    // With 3 of 3 checked the first two are returned, with 2 of 3 both. The test for an empty plan
    // matters for a group without children, where 0 equals 0 and pop_back would have nothing to
    // remove.
    if (protectLast && !plan.empty() && plan.size() == group.children.size())
        plan.pop_back();
    return plan;
}

}  // namespace zendrik::results
