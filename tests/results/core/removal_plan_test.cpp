// The plan of a command that takes files away: which files go, which groups keep all of theirs
// and why, and how often a copy that stays is looked at. The disk is a table here.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/results/made_outcome.h"
#include "results/core/removal_plan.h"
#include "results/core/result_groups.h"

namespace zendrik::results {
namespace {

// The plan is told where the Trash is, and a copy whose folder lies below this path does not count
// as one that stays.
constexpr const char* kHomeTrash = "/home/ann/.local/share/Trash";

// One group a, b, c in /data/ and a fourth copy t inside the Trash.
struct OneGroupWithTrashCopy : ::testing::Test {
    OneGroupWithTrashCopy()
    {
        SearchOutcome outcome = test::MakeOutcome({{0, 5, "a"},
                                                   {0, 5, "b"},
                                                   {0, 5, "c"},
                                                   {0, 5, "t", std::string(kHomeTrash) + "/files/"}});
        BuildResultGroups(tree, outcome);
        // The map sorts by name, so the plans below get their nodes in the order a, b, c, t. The
        // nodes belong to the tree; the map only points to them.
        for (ResultNode* node : tree.Groups().at(0)->children)
            files[node->record->Name] = node;
    }

    // The plan over every file, with the named ones checked; the disk answers from `disk`
    // (unlisted files are as the search saw them) and counts each look.
    FilePlan Plan(const std::string& checked, FileAct act, bool protectLast)
    {
        PNodeArray nodes;
        for (auto& [name, node] : files) {
            // Each name is a single letter, so finding it in `checked` is enough. Every check is
            // set anew, which keeps one case from leaking into the next.
            node->checked = checked.find(name) != std::string::npos;
            nodes.push_back(node);
        }
        // The counts start again with each plan, so `looks` tells of the latest one only.
        looks.clear();
        return PlanFileAct(nodes, act, protectLast, kHomeTrash, [this](const FileData& record) {
            ++looks[record.Name];
            const auto answer = disk.find(record.Name);
            return answer == disk.end() ? FileChange::Same : answer->second;
        });
    }

    // Joins the names of the files that go, in the order of the plan, so "ab" means a before b.
    static std::string Taken(const FilePlan& plan)
    {
        std::string names;
        for (const PlannedFile& file : plan.files)
            if (file.verdict == Verdict::Take)
                names += file.node->record->Name;
        return names;
    }

    ResultTree tree;
    std::map<std::string, ResultNode*> files;
    std::map<std::string, FileChange> disk;
    std::map<std::string, int> looks;
};

// Before files go, the group's unchecked copies are looked at in turn until one is found intact.
// If none is, the whole group is refused with a reason and nothing of it is taken.
TEST_F(OneGroupWithTrashCopy, AGroupGivesFilesAwayOnlyWhileACopyThatStaysIsIntact)
{
    struct Case {
        const char* what;
        std::string checked;
        std::map<std::string, FileChange> disk;
        bool protectLast;
        FileAct act;
        std::string taken;
        std::optional<KeptCopyFault> refused;
        std::map<std::string, int> looks;
    };
    // With a checked and b gone, b is looked at first and then c, which is intact, so a may go.
    // Switching protection off allows a group to be emptied when all its files are checked, but it
    // does not excuse an unchecked copy that is gone or changed. A copy in the Trash is turned
    // down without a look, and FileAct::Copy looks at nothing, as the sources stay.
    const Case cases[] = {
        {"one copy kept, intact", "ab", {}, true, FileAct::Remove, "ab", {}, {{"c", 1}}},
        {"the first intact copy speaks", "a", {{"b", FileChange::Gone}}, true, FileAct::Trash, "a", {},
         {{"b", 1}, {"c", 1}}},
        {"every file checked, protection off", "abct", {}, false, FileAct::Remove, "abct", {}, {}},
        {"every file checked, protected", "abct", {}, true, FileAct::Remove, "", KeptCopyFault::NoneLeft, {}},
        {"protection off, the unchecked copy deleted", "abt", {{"c", FileChange::Gone}}, false, FileAct::Remove, "",
         KeptCopyFault::Gone, {{"c", 1}}},
        {"protection off, the unchecked copy rewritten", "abt", {{"c", FileChange::Changed}}, false, FileAct::Move, "",
         KeptCopyFault::Changed, {{"c", 1}}},
        {"the only unchecked copy lies in the Trash", "abc", {}, false, FileAct::Remove, "", KeptCopyFault::InTrash,
         {}},
        {"a copy takes nothing away", "abct", {{"a", FileChange::Gone}}, true, FileAct::Copy, "abct", {}, {}},
        {"nothing to share with", "abct", {}, false, FileAct::ShareStorage, "", KeptCopyFault::NoneToJoin, {}},
        {"a hard link to a copy that stays", "ab", {}, false, FileAct::HardLink, "ab", {}, {{"c", 1}}},
    };
    for (const Case& c : cases) {
        disk = c.disk;
        const FilePlan plan = Plan(c.checked, c.act, c.protectLast);
        EXPECT_EQ(Taken(plan), c.taken) << c.what;
        // Comparing the whole map also catches looks at files that should not have been looked at.
        EXPECT_EQ(looks, c.looks) << c.what;
        // This has to stop the test on a mismatch, as front() below needs an entry.
        ASSERT_EQ(plan.refused.size(), c.refused ? 1U : 0U) << c.what;
        if (c.refused) {
            EXPECT_EQ(plan.refused.front().fault, *c.refused) << c.what;
        }
        // Unchecked files are listed in the plan too, with the verdict Leave.
        for (const PlannedFile& file : plan.files) {
            if (c.checked.find(file.node->record->Name) == std::string::npos) {
                EXPECT_EQ(file.verdict, Verdict::Leave) << c.what;
            }
        }
    }
}

TEST_F(OneGroupWithTrashCopy, AFileThatIsACopyThatStaysUnderAnotherPathStays)
{
    // The same inode makes a and c one file under two paths. Removing a would not take away a copy
    // but a name of the file that is to stay, so a is passed over and only b goes.
    files["a"]->record->Inode = files["c"]->record->Inode = 42;
    const FilePlan plan = Plan("ab", FileAct::Remove, true);
    EXPECT_EQ(plan.files.front().verdict, Verdict::SameAsKeptCopy);
    EXPECT_EQ(Taken(plan), "b");
}

TEST_F(OneGroupWithTrashCopy, ACopyThatStaysIsLookedAtOnceHoweverManyFilesGo)
{
    SearchOutcome outcome = test::MakeOutcome({{1, 9, "x0"}, {1, 9, "x1"}, {1, 9, "x2"}, {1, 9, "x3"}, {1, 9, "x4"}});
    BuildResultGroups(tree, outcome);
    // x0 is left out of the list and stays unchecked. The plan therefore has to find it through
    // the group of the others, and it is the one copy that stays for all four.
    PNodeArray nodes(tree.Groups().back()->children.begin() + 1, tree.Groups().back()->children.end());
    for (ResultNode* node : nodes)
        node->checked = true;
    int calls = 0;
    const FilePlan plan = PlanFileAct(nodes, FileAct::Remove, true, kHomeTrash, [&](const FileData&) {
        ++calls;
        return FileChange::Same;
    });
    // One look at x0 answers for all four files; a look for each file that goes would make 4.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plan.kept.at(tree.Groups().back()).size(), 1U);
}

// Only a group with every file checked needs protecting: its last file, a3, is then left out. With
// one file unchecked a copy stays anyway, and all the checked ones are given back.
TEST(CheckedInGroupPlan, KeepsOneFileOfAFullyCheckedGroupWhileProtected)
{
    struct Case {
        std::vector<bool> checks;  // of a1, a2, a3
        bool protectLast;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{true, true, true}, true, {"a1", "a2"}},  {{true, true, true}, false, {"a1", "a2", "a3"}},
        {{true, false, true}, true, {"a1", "a3"}}, {{false, true, true}, true, {"a2", "a3"}},
        {{false, false, false}, true, {}},         {{false, false, false}, false, {}},
    };
    SearchOutcome outcome = test::MakeOutcome({{0, 5, "a1"}, {0, 5, "a2"}, {0, 5, "a3"}});
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    GroupNode& group = *tree.Groups().at(0);
    for (const Case& c : cases) {
        // The cases share one group, so all three checks are written each time.
        for (size_t i = 0; i < 3; ++i)
            group.children[i]->checked = c.checks[i];
        std::vector<std::string> names;
        for (const ResultNode* node : CheckedInGroupPlan(group, c.protectLast))
            names.push_back(node->record->Name);
        EXPECT_EQ(names, c.expected) << c.checks[0] << c.checks[1] << c.checks[2] << c.protectLast;
    }
}

}  // namespace
}  // namespace zendrik::results
