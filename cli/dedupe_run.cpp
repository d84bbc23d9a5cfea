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
#include <thread>
#include <unordered_set>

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

// Unchecks the file each group keeps and checks the others; of files the rule finds alike, the
// first is kept.
void CheckAllButKept(ResultTree& tree, KeepRule keep)
{
    const results::SelectionSnapshot groups = results::SnapshotOf(tree);
    const auto code = std::ranges::find_if(kKeepCodes, [keep](const auto& row) { return row.first == keep; })->second;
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

bool RunDedupe(const CliOptions& options, SearchOutcome& outcome, OutputBuffer& out,
               const std::function<bool()>& stopped)
{
    const DedupeWords& words = *std::ranges::find_if(kWords,
                                                     [&](const DedupeWords& w) { return w.dedupe == options.dedupe; });
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    CheckAllButKept(tree, options.keep);
    PNodeArray checked;
    CollectCheckedFiles(tree, checked, kindDuplicate, false, false);
    const results::FilePlan plan = results::PlanFileAct(checked, words.act, false, HomeTrashFolder());

    results::PlanOutcome result;
    results::FreedSpace freed;
    if (options.dryRun) {
        for (const results::GroupRefusal& refusal : plan.refused)
            result.rows.push_back(results::RefusalText(refusal));
        for (const results::PlannedFile& file : plan.files)
            if (file.verdict == results::Verdict::Take || file.verdict == results::Verdict::SameAsKeptCopy)
                result.done.push_back(file.node);
    } else {
        // The kernel works on a group's files one after another: the groups go on together.
        result = results::CarryOutPlanOnThreads(plan, results::JoinDeed(words.act, freed),
                                                std::max(std::thread::hardware_concurrency(), 1U), stopped);
    }

    const std::unordered_set<const ResultNode*> done(result.done.begin(), result.done.end());
    const std::string_view would = options.dryRun ? "would " : "";
    for (const GroupNode* group : tree.Groups()) {
        for (const ResultNode* file : group->children) {
            const std::string path = DisplayName(file->record->FullPath());
            if (!file->checked)
                Line(out, std::string(would) + "keep ", path);
            else if (done.contains(file))
                Line(out, std::string(would) + std::string(words.done), path);
        }
    }
    for (const std::string& row : result.rows)
        Line(out, "left: ", row);
    if (!options.dryRun)
        Line(out, "", lang::LangConstFmt(words.summary, {int64_t(result.done.size()), FormatByteSize(freed.Bytes())}));
    return !result.rows.empty();
}

}  // namespace zendrik::cli
