// Filling the result tree from a search, and the walks and clean-ups the commands run over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/results/made_outcome.h"
#include "results/core/result_groups.h"

namespace zendrik {
namespace {

using test::MadeFile;
using test::MakeOutcome;

// Keeps the order of the nodes, so comparing names also checks the order of the list.
std::vector<std::string> Names(const PNodeArray& nodes)
{
    std::vector<std::string> names;
    for (const ResultNode* node : nodes)
        names.push_back(node->record->Name);
    return names;
}

std::vector<std::string> Names(const GroupNode& group)
{
    return Names(PNodeArray(group.children.begin(), group.children.end()));
}

// Two groups of three and two files, with files without a copy between them.
struct TwoGroups : ::testing::Test {
    // The first number is the group, with -1 for a file without a copy. The groups are mixed on
    // purpose: a3 comes after b1 and still has to end up with a1 and a2.
    TwoGroups()
    {
        SearchOutcome outcome = MakeOutcome({{-1, 10, "lone"},
                                             {0, 1536, "a1"},
                                             {0, 1536, "a2"},
                                             {1, 4096, "b1"},
                                             {0, 1536, "a3"},
                                             {-1, 4096, "other"},
                                             {1, 4096, "b2"}});
        BuildResultGroups(tree, outcome);
    }
    // The at() calls throw on a wrong index, so a missing group or file fails the test instead of
    // reading past the end.
    GroupNode& group(size_t i) { return *tree.Groups().at(i); }
    ResultNode& file(size_t g, size_t i) { return *group(g).children.at(i); }

    ResultTree tree;
};

TEST(BuildResultGroups, KeepsTheDuplicatesAndFreesTheRest)
{
    // All records share this one string, so its use count tells how many of them are still alive:
    // one for the test itself and one for each record.
    const auto folder = std::make_shared<const std::string>("/data/");
    SearchOutcome outcome = MakeOutcome({{-1, 5, "x"}, {2, 7, "d1"}, {2, 7, "d2"}, {-1, 9, "y"}}, folder);
    ResultTree tree;
    BuildResultGroups(tree, outcome);

    // The tree has taken the records over, and the outcome is left empty.
    EXPECT_TRUE(outcome.records.empty());
    EXPECT_TRUE(outcome.groups.empty());
    EXPECT_EQ(folder.use_count(), 1 + 2) << "the two records without a copy are freed, the duplicates kept";
    ASSERT_EQ(tree.Groups().size(), 1u);
    const GroupNode& group = *tree.Groups()[0];
    EXPECT_EQ(group.kind, kindGroupHeader);
    EXPECT_EQ(group.record->kind, kindGroupHeader);
    // The header keeps the group number of the search, 2, although it is the first and only group
    // of the tree.
    EXPECT_EQ(group.record->gID, 2);
    EXPECT_EQ(group.record->Size, 7);
    EXPECT_TRUE(group.record->Name.empty());
    EXPECT_EQ(Names(group), (std::vector<std::string>{"d1", "d2"}));
    for (const ResultNode* file : group.children) {
        EXPECT_EQ(file->kind, kindDuplicate);
        EXPECT_EQ(file->parent, &group);
        EXPECT_FALSE(file->checked);
    }
}

// With no duplicates every record is freed, so only the test's own hold on the folder string is
// left.
TEST(BuildResultGroups, AnIndexWithoutDuplicatesGivesAnEmptyTree)
{
    const auto folder = std::make_shared<const std::string>("/data/");
    SearchOutcome outcome = MakeOutcome({{-1, 5, "x"}, {-1, 5, "y"}}, folder);
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(folder.use_count(), 1);
}

TEST_F(TwoGroups, GroupsInIndexOrderFilesInIndexOrder)
{
    ASSERT_EQ(tree.Groups().size(), 2u);
    EXPECT_EQ(Names(group(0)), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(Names(group(1)), (std::vector<std::string>{"b1", "b2"}));
    // A row is the position among the siblings: the second group has row 1, and the third file of
    // the first group row 2.
    EXPECT_EQ(group(1).row, 1);
    EXPECT_EQ(file(0, 2).row, 2);
}

TEST_F(TwoGroups, LookupsAndCollections)
{
    EXPECT_EQ(FindGroupNode(tree, 1), &group(1));
    // A number that no group has gives a null pointer, so callers must check for it.
    EXPECT_EQ(FindGroupNode(tree, 7), nullptr);
    EXPECT_EQ(NodeCountEx(tree, kindGroupHeader), 2u);
    EXPECT_EQ(NodeCountEx(tree, kindDuplicate), 5u);

    PNodeArray list;
    CollectNodesOfKind(tree, list, kindDuplicate);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2"}));
    // The same list is used three times without clearing it. Each collecting call replaces what
    // was there, or the five files would still stand before the two groups.
    CollectNodesOfKind(tree, list, kindGroupHeader);
    EXPECT_EQ(list, (PNodeArray{&group(0), &group(1)}));
    CollectGroupFiles(list, group(1));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b1", "b2"}));
}

// The last file is spared only if `honour` and `protectLast` are both set and the whole group is
// checked; then a1 and a2 are given and a3 is left out. With a2 unchecked, a1 and a3 are both
// given.
TEST_F(TwoGroups, CollectCheckedFilesSparesTheLastFileOnlyWhenAsked)
{
    struct Case {
        std::vector<bool> checks;  // of a1, a2, a3
        bool honour;
        bool protectLast;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{true, true, true}, true, true, {"a1", "a2"}},        {{true, true, true}, false, true, {"a1", "a2", "a3"}},
        {{true, true, true}, true, false, {"a1", "a2", "a3"}}, {{true, false, true}, true, true, {"a1", "a3"}},
        {{false, true, true}, true, true, {"a2", "a3"}},       {{false, false, false}, true, true, {}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i)
            file(0, i).checked = c.checks[i];
        PNodeArray list{&file(1, 0)};  // whatever the list held before goes
        CollectCheckedFiles(tree, list, kindDuplicate, c.honour, c.protectLast);
        EXPECT_EQ(Names(list), c.expected) << c.checks[0] << c.checks[1] << c.checks[2] << c.honour << c.protectLast;
    }
}

TEST_F(TwoGroups, RemovedFilesLeaveTheGroupUntilItIsCleanedUp)
{
    OperationState state;
    // The totals start as a search would leave them: 5 files and 4608 + 8192 = 12800 bytes. This
    // shows which of the calls below touch them.
    state.FilesFound = 5;
    state.DuplicateSize = 3 * 1536 + 2 * 4096;
    GroupNode* a = &group(0);
    ResultNode* kept = &file(0, 1);
    // Only the number of entries is used; the nodes behind these pointers are gone after the
    // removal.
    std::vector<const ResultNode*> freed;
    tree.OnFreeNode = [&](const ResultNode& node) { freed.push_back(&node); };

    tree.RemoveFiles(std::vector{&file(0, 0), &file(0, 2)});
    EXPECT_EQ(freed.size(), 2u);
    ASSERT_EQ(a->children, PNodeArray{kept});
    // The file that is left moves up from row 1 to row 0.
    EXPECT_EQ(kept->row, 0);

    tree.RemoveFiles(std::vector{&file(1, 0), &file(1, 1)});
    // Takes away only groups without any file and is not given the totals, so they stay at 5 until
    // the next count.
    DeleteZeroGroups(tree);
    EXPECT_EQ(tree.Groups(), std::vector<GroupNode*>{a}) << "the emptied group goes, the one with a file stays";
    EXPECT_EQ(state.FilesFound, 5);

    // Counts afresh from the tree, where only a2 is left, alone in its group.
    CountDuplicates(tree, state);
    EXPECT_EQ(state.FilesFound, 0) << "a file alone in its group is no duplicate, shown or not";
    EXPECT_EQ(state.DuplicateSize, 0);

    DeleteSingleFileGroups(tree, state);
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(state.FilesFound, 0);
}

// While nodes are held, removing them takes them out of the tree at once but frees nothing, so
// pointers such as `a` stay usable until the release.
TEST(ResultTree, HeldNodesOutliveTheirRemovalUntilReleased)
{
    const auto folder = std::make_shared<const std::string>("/data/");
    SearchOutcome outcome = MakeOutcome({{0, 7, "a"}, {0, 7, "b"}, {1, 9, "c"}, {1, 9, "d"}}, folder);
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    int freed = 0;
    tree.OnFreeNode = [&](const ResultNode&) { ++freed; };

    tree.HoldFreedNodes();
    ResultNode* a = tree.Groups()[0]->children[0];
    tree.RemoveFiles(std::vector{a});
    // Removing a group takes its files along: with a that makes 1 + 1 + 2 = 4 held nodes.
    tree.RemoveGroups(std::vector{tree.Groups()[1]});
    EXPECT_EQ(tree.HeldNodes().size(), 4u) << "a, the group of c and d, and its two files";
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(a->record->Name, "a") << "a held node keeps its record";
    EXPECT_EQ(tree.Groups().size(), 1u);

    tree.ReleaseHeldNodes();
    EXPECT_EQ(freed, 4);
    // Only b still holds the folder string besides the test.
    EXPECT_EQ(folder.use_count(), 1 + 1);
    tree.RemoveFiles(std::vector{tree.Groups()[0]->children[0]});
    EXPECT_EQ(freed, 5) << "after the release, nodes are freed at once again";
}

TEST_F(TwoGroups, DeleteSingleFileGroupsKeepsGroupsOfTwo)
{
    // The totals are not filled in here, so the 5 files and their size must come from a count made
    // by the call itself, even though no group is removed.
    OperationState state;
    DeleteSingleFileGroups(tree, state);
    EXPECT_EQ(tree.Groups().size(), 2u);
    EXPECT_EQ(state.FilesFound, 5);
    EXPECT_EQ(state.DuplicateSize, 3 * 1536 + 2 * 4096);
}

TEST_F(TwoGroups, Unchecking)
{
    // With both flags off the list holds just what is checked, and no last file is left out to
    // blur the result.
    const auto checked = [&] {
        PNodeArray list;
        CollectCheckedFiles(tree, list, kindDuplicate, false, false);
        return Names(list);
    };
    PNodeArray all;
    CollectNodesOfKind(tree, all, kindDuplicate);
    SetChecks(all, true);
    UncheckGroupFiles(file(1, 0));  // a file node is no group: nothing happens
    EXPECT_EQ(checked().size(), 5u);
    // Only the files of this group lose their checks; the three of the other group keep theirs.
    UncheckGroupFiles(group(1));
    EXPECT_EQ(checked(), (std::vector<std::string>{"a1", "a2", "a3"}));
    UncheckAllFiles(tree);
    EXPECT_TRUE(checked().empty());
}

}  // namespace
}  // namespace zendrik
