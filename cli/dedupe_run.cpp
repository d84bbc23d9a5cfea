/*
 * Makes the copies in each duplicate group share storage with the file kept, or become hard links
 * to it. GroupFound copies a group into a tree of its own and queues it; worker threads take the
 * groups in turn, mark, plan and carry out, and leave the outcome in the group. Finish waits for
 * them and prints in order of arrival. lock_ guards the queue, next_ and closing_ while workers
 * run. Groups have to be added before Finish, which ends the workers.
 */
#include "cli/dedupe_run.h"

#include "results/core/auto_select_rule.h"
#include "results/core/desktop_trash.h"
#include "base/text/display_text.h"
#include "results/core/file_deeds.h"
#include "base/lang/lang_const.h"
#include "engine/number_format.h"
#include "results/core/result_groups.h"
#include "results/core/safety_texts.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace zendrik::cli {

namespace {

using results::FileAct;

constexpr std::array<std::pair<KeepRule, results::SelectCode>, 4> kKeepCodes{{
    {KeepRule::First, results::scKeepFirst},
    {KeepRule::Oldest, results::scKeepOldest},
    {KeepRule::Newest, results::scKeepNewest},
    {KeepRule::ShortestPath, results::scShortestPath},
}};

struct DedupeWords {
    DedupeAct dedupe;
    FileAct act;
    std::string_view done;  // the line's first word for a file made one with its kept file
    std::string_view summary;
};
constexpr std::array<DedupeWords, 2> kWords{{
    {DedupeAct::Reflink, FileAct::ShareStorage, "share ", "CONST_StorageShared_x_Files"},
    {DedupeAct::HardLink, FileAct::HardLink, "link ", "CONST_HardLinked_x_Files"},
}};

// The value needs a row in kWords, since the find result is dereferenced unchecked; the same holds
// for kKeepCodes in CheckAllButKept.
const DedupeWords& WordsOf(DedupeAct dedupe)
{
    return *std::ranges::find_if(kWords, [dedupe](const DedupeWords& w) { return w.dedupe == dedupe; });
}

// Unchecks the file each group keeps and checks the others; of files the rule finds alike, the
// first is kept.
void CheckAllButKept(ResultTree& tree, KeepRule keep)
{
    const results::SelectionSnapshot groups = results::SnapshotOf(tree);
    const auto code = std::ranges::find_if(kKeepCodes, [keep](const auto& row) { return row.first == keep; })->second;
    // The second code settles ties of the first: if KeepRule::Oldest finds two files equally old,
    // scKeepFirst decides. Mark i belongs to file i of the snapshot.
    const auto marks = results::SelectFiles({code, results::scKeepFirst, results::scNone, results::scNone}, groups);
    for (size_t i = 0; i < groups.files.size(); ++i)
        groups.files[i]->checked = (*marks)[i] != 0;
}

void Line(OutputBuffer& out, std::string_view start, const std::string& text)
{
    out.Append(start);
    out.Append(text);
    out.Append('\n');
}

}  // namespace

// A tree per group lets a worker handle it without the lock. result.done points at nodes of that
// tree, so both live together.
struct DedupeRun::Group {
    ResultTree tree;
    results::PlanOutcome result;
};

// hardware_concurrency() may return 0, hence the minimum of one worker. Several workers may call
// stopped at once, so it has to allow that.
DedupeRun::DedupeRun(const CliOptions& options, std::function<bool()> stopped)
    : options_(options),
      stopped_(std::move(stopped)),
      homeTrash_(HomeTrashFolder())
{
    // The kernel works on a group's files one after another: the groups go on together.
    for (unsigned t = std::max(std::thread::hardware_concurrency(), 1U); t > 0; --t)
        workers_.emplace_back([this] { Work(); });
}

DedupeRun::~DedupeRun()
{
    WaitForTheGroups();
}

// Lets the queue drain instead of dropping it. closing_ changes under the lock so that a worker
// about to sleep cannot miss it. A second call, from the destructor after Finish, finds no threads
// left.
void DedupeRun::WaitForTheGroups()
{
    {
        std::lock_guard hold(lock_);
        closing_ = true;
    }
    found_.notify_all();
    workers_.clear();
}

void DedupeRun::GroupFound(const DuplicateGroup& found)
{
    auto group = std::make_unique<Group>();
    GroupNode& node = AddGroupNode(group->tree, found);
    for (const FileData* file : found.files)
        group->tree.AddFile(node, std::make_unique<FileData>(*file), found.files.size());
    {
        std::lock_guard hold(lock_);
        groups_.push_back(std::move(group));
    }
    // If all workers are busy the signal goes unheard, which does no harm: each checks the queue
    // before it sleeps.
    found_.notify_one();
}

void DedupeRun::Work()
{
    for (;;) {
        Group* group = nullptr;
        {
            std::unique_lock hold(lock_);
            found_.wait(hold, [this] { return next_ < groups_.size() || closing_; });
            // Awake with nothing queued means closing_ is set. With 3 groups and next_ at 1, two
            // more are handled first.
            if (next_ == groups_.size())
                return;
            // Stays valid after the lock is released: a growing groups_ moves its unique_ptrs, not
            // the Group.
            group = groups_[next_++].get();
        }
        Handle(*group);
    }
}

void DedupeRun::Handle(Group& group)
{
    const DedupeWords& words = WordsOf(options_.dedupe);
    CheckAllButKept(group.tree, options_.keep);
    PNodeArray checked;
    CollectCheckedFiles(group.tree, checked, kindDuplicate, false, false);
    const results::FilePlan plan = results::PlanFileAct(checked, words.act, false, homeTrash_);
    if (!options_.dryRun) {
        group.result = results::CarryOutPlan(plan, results::JoinDeed(words.act, freed_),
                                             [this](size_t) { return !stopped_(); });
        return;
    }
    // A dry run fills the same rows and done lists as a real one, so Finish reads both alike.
    for (const results::GroupRefusal& refusal : plan.refused)
        group.result.rows.push_back(results::RefusalText(refusal));
    for (const results::PlannedFile& file : plan.files)
        if (file.verdict == results::Verdict::Take || file.verdict == results::Verdict::SameAsKeptCopy)
            group.result.done.push_back(file.node);
}

bool DedupeRun::Finish(OutputBuffer& out)
{
    // Comes first because the loops below read groups_ and the results without the lock.
    WaitForTheGroups();

    const DedupeWords& words = WordsOf(options_.dedupe);
    const std::string would = options_.dryRun ? "would " : "";
    size_t done = 0;
    bool left = false;
    for (const auto& group : groups_) {
        const std::unordered_set<const ResultNode*> joined(group->result.done.begin(), group->result.done.end());
        done += joined.size();
        left |= !group->result.rows.empty();
        for (const GroupNode* node : group->tree.Groups()) {
            // A checked file that was not joined gets no line here; the reasons follow as "left: "
            // lines after all groups.
            for (const ResultNode* file : node->children) {
                const std::string path = DisplayName(file->record->FullPath());
                if (!file->checked)
                    Line(out, would + "keep ", path);
                else if (joined.contains(file))
                    Line(out, would + std::string(words.done), path);
            }
        }
    }
    for (const auto& group : groups_)
        for (const std::string& row : group->result.rows)
            Line(out, "left: ", row);
    if (!options_.dryRun)
        Line(out, "", lang::LangConstFmt(words.summary, {int64_t(done), FormatByteSize(freed_.Bytes())}));
    return left;
}

}  // namespace zendrik::cli
