#include "results/core/plan_run.h"

#include "results/core/removal_texts.h"
#include "results/core/safety_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace zendrik::results {
namespace {

// Files of one folder follow each other: its descriptor, opened without following a link, serves
// them all. A folder renamed or swapped meanwhile is still the one the files were found in.
class FolderCache {
public:
    FolderFile Open(const FileData& record)
    {
        if (record.Folder.get() != folder_) {
            fd_ = OpenFolderNoFollow(record.Dir());
            error_ = fd_.Get() < 0 ? errno : 0;
            folder_ = record.Folder.get();
        }
        FolderFile file;
        file.name = record.Name;
        file.error = error_;
        if (fd_.Get() >= 0) {
            file.folder = UniqueFd(fcntl(fd_.Get(), F_DUPFD_CLOEXEC, 0));
            file.change = RecheckInFolder(file, record);
        }
        return file;
    }

private:
    const std::string* folder_ = nullptr;
    UniqueFd fd_;
    int error_ = 0;
};

// The copy that stays of the group handled last, held open so that each of the group's files
// costs one look at it.
class KeptCopyWatch {
public:
    KeptCopyWatch(const FilePlan& plan, FolderCache& folders) : plan_(plan), folders_(folders) {}

    // Whether a copy that stays of the group is on the disk as the search saw it; nothing when
    // one is, else why the group must keep its files.
    std::optional<GroupRefusal> Check(const GroupNode& group)
    {
        const std::vector<const ResultNode*>& kept = plan_.kept.at(&group);
        if (kept.empty())
            return std::nullopt;  // the group goes whole
        if (&group == group_ && RecheckInFolder(copy_, *kept[at_]->record) == FileChange::Same)
            return std::nullopt;
        group_ = nullptr;
        FileChange change = FileChange::Gone;
        for (size_t i = 0; i < kept.size(); ++i) {
            FolderFile copy = folders_.Open(*kept[i]->record);
            if ((change = copy.change) == FileChange::Same) {
                group_ = &group;
                copy_ = std::move(copy);
                at_ = i;
                return std::nullopt;
            }
        }
        return GroupRefusal{&group, change == FileChange::Gone ? KeptCopyFault::Gone : KeptCopyFault::Changed,
                            kept.back()->record->FullPath()};
    }

    // The copy the last Check of the group found intact; none for a group that goes whole.
    KeptCopy Current(const GroupNode* group) const
    {
        if (!group || group != group_)
            return {};
        return {&copy_, plan_.kept.at(group_)[at_]->record.get()};
    }

private:
    const FilePlan& plan_;
    FolderCache& folders_;
    const GroupNode* group_ = nullptr;
    FolderFile copy_;
    size_t at_ = 0;
};

// A file whose step failed inside the program (out of memory) gets its row like any other.
std::string UntriedRow(FileAct act, const std::string& path, const std::exception& failure)
{
    if (act == FileAct::Remove || act == FileAct::Trash)
        return RemovalFailedText(path, failure.what());
    if (JoinsKeptCopy(act))
        return JoinFailedText(act, path, failure.what());
    return TransferFailedText(act == FileAct::Move ? TransferKind::Move : TransferKind::Copy, path,
                              std::make_error_code(std::errc::not_enough_memory));
}

}  // namespace

PlanOutcome CarryOutPlan(const FilePlan& plan, const FileDeed& deed, const std::function<bool(size_t handled)>& afterEach)
{
    PlanOutcome outcome;
    for (const GroupRefusal& refusal : plan.refused)
        outcome.rows.push_back(RefusalText(refusal));
    FolderCache folders;
    KeptCopyWatch watch(plan, folders);
    std::unordered_set<const GroupNode*> refusedNow;
    const auto carryOutOne = [&](ResultNode* node, Verdict verdict) {
        const FileData& record = *node->record;
        if (verdict == Verdict::SameAsKeptCopy) {
            if (JoinsKeptCopy(plan.act))
                outcome.done.push_back(node);
            else
                outcome.rows.push_back(SameFileAsKeptCopyText(record.FullPath()));
            return;
        }
        if (verdict != Verdict::Take || refusedNow.contains(node->parent))
            return;
        std::optional<GroupRefusal> refusal;
        if (plan.act != FileAct::Copy && node->parent && (refusal = watch.Check(*node->parent))) {
            refusedNow.insert(node->parent);
            outcome.rows.push_back(RefusalText(*refusal));
        } else if (const FolderFile file = folders.Open(record); file.change != FileChange::Same) {
            outcome.rows.push_back(FileChangeText(file.change, record.FullPath()));
        } else if (std::string row = deed(file, record, watch.Current(node->parent)); !row.empty()) {
            outcome.rows.push_back(std::move(row));
        } else {
            outcome.done.push_back(node);
        }
    };
    if (!afterEach(0))
        return outcome;  // stopped before it began
    for (size_t i = 0; i < plan.files.size(); ++i) {
        try {
            carryOutOne(plan.files[i].node, plan.files[i].verdict);
        } catch (const std::exception& failure) {
            outcome.rows.push_back(UntriedRow(plan.act, plan.files[i].node->record->FullPath(), failure));
        }
        if (!afterEach(i + 1))
            break;
    }
    return outcome;
}

}  // namespace zendrik::results
