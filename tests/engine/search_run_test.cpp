// One search through the engine's worker, from the start to the groups it hands over.

#include "engine/search_run.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scan_thread.h"
#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

using test::TempTree;

// Reduces an outcome to paths, keeping the order of groups and files. Two runs hold different
// FileData objects, so their pointers could not be compared.
std::vector<std::vector<std::string>> Paths(const SearchOutcome& outcome)
{
    std::vector<std::vector<std::string>> groups;
    for (const auto& g : outcome.groups) {
        groups.emplace_back();
        for (const FileData* f : g.files)
            groups.back().push_back(f->FullPath());
    }
    return groups;
}

// Seven files are written: three equal small ones, two equal big ones, one big file with other
// contents, and one more small copy inside the ignored folder.
TEST(SearchRun, GroupsInNumberOrderWithTheirFilesInIndexOrder)
{
    TempTree t;
    t.Write("one/a", "same four");
    t.Write("two/b", "same four");
    t.Write("one/c", "same four");
    t.Write("one/big1", std::string(5000, 'x'));
    t.Write("two/big2", std::string(5000, 'x'));
    t.Write("two/odd", std::string(5000, 'y'));
    t.Write("prot/copy", "same four");
    SearchPlan plan;
    plan.searchList = {t.Root()};
    plan.ignore = {t.Path("prot")};
    OperationState state;
    int ticks = 0;

    const SearchOutcome outcome = RunSearch(plan, state, [&](const ProgressSnapshot&) { ++ticks; });

    EXPECT_GE(ticks, 1);
    ASSERT_EQ(outcome.groups.size(), 2u);
    // Sets, because this test pins which files belong together and not their order within a group.
    std::set<std::string> first, second;
    for (const FileData* f : outcome.groups[0].files)
        first.insert(f->FullPath());
    for (const FileData* f : outcome.groups[1].files)
        second.insert(f->FullPath());
    EXPECT_EQ(first, (std::set<std::string>{t.Path("one/a"), t.Path("two/b"), t.Path("one/c")}));
    EXPECT_EQ(second, (std::set<std::string>{t.Path("one/big1"), t.Path("two/big2")}));
    EXPECT_EQ(outcome.groups[0].number, 0);
    // The length of "same four".
    EXPECT_EQ(outcome.groups[0].size, 9);
    EXPECT_EQ(outcome.groups[1].number, 1);
    EXPECT_EQ(outcome.records.size(), 6u);  // the protected folder is not walked
    EXPECT_EQ(outcome.totals.Files, 6);
    // Three small copies and two big ones. two/odd has the size of the big pair but other bytes,
    // so it is walked without being counted here.
    EXPECT_EQ(outcome.totals.FilesFound, 5);
    // Every copy counts in full, the first of each group included: 27 + 10000 = 10027.
    EXPECT_EQ(outcome.totals.DuplicateSize, 3 * 9 + 2 * 5000);
    EXPECT_FALSE(state.Working);
    EXPECT_EQ(state.Status, psIdle);
}

// Each group is told as soon as it is confirmed, while the search goes on: every group once,
// in number order, with the files the outcome lists.
TEST(SearchRun, EachGroupIsToldAsFoundJustAsTheOutcomeListsIt)
{
    TempTree t;
    // The size alone separates the groups, since letters repeat after 26: groups 0 and 26 are both
    // 'a', but 4000 and 29922 bytes long.
    for (int g = 0; g < 30; ++g)
        for (const char* copy : {"x/", "y/", "z/"})
            t.Write(copy + std::to_string(g), std::string(size_t(4000 + 997 * g), char('a' + g % 26)));
    // As long as the files of group 0 but filled with 'b', so it must not add a group or join one.
    t.Write("x/alone", std::string(4000, 'b'));
    SearchPlan plan;
    plan.searchList = {t.Root()};
    OperationState state;
    std::vector<std::vector<std::string>> told;
    std::vector<int32_t> numbers;
    bool searchWasOn = true;

    const SearchOutcome outcome = RunSearch(plan, state, {}, std::chrono::milliseconds(200),
                                            [&](const DuplicateGroup& group) {
                                                // With &= a single call made while Working is false
                                                // leaves the flag false for good, whatever later
                                                // calls see.
                                                searchWasOn &= state.Working;
                                                numbers.push_back(group.number);
                                                told.emplace_back();
                                                for (const FileData* f : group.files)
                                                    told.back().push_back(f->FullPath());
                                            });

    // Compares groups, their order and the file order within each, so a group told twice, late or
    // incomplete fails here.
    EXPECT_EQ(told, Paths(outcome));
    EXPECT_EQ(told.size(), 30u);
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], int32_t(i));
    EXPECT_TRUE(searchWasOn);
}

// The files of a group stand as the index holds them, which is what the window lists.
TEST(SearchRun, FileOrderFollowsTheIndex)
{
    TempTree t;
    for (int i = 0; i < 12; ++i)
        t.Write("f" + std::to_string(i), "identical");
    SearchPlan plan;
    plan.searchList = {t.Root()};
    OperationState state;
    // The reference order, read from a worker driven directly. RunSearch then searches the same
    // tree, and its order has to match.
    std::vector<std::string> indexOrder;
    {
        ScanThread worker(state);
        worker.FileList = plan.searchList;
        worker.OnFinished = [&](ScanThread& sender) {
            for (int32_t i = 0; i < sender.List().Count(); ++i)
                indexOrder.push_back(sender.List().GetData(i)->FullPath());
        };
        worker.Start();
        worker.WaitFor();
    }
    // All twelve files are identical, so the whole index is expected back as one group.
    EXPECT_EQ(Paths(RunSearch(plan, state)), std::vector<std::vector<std::string>>{indexOrder});
}

// The two equal files would form a group if the search went ahead. Starting must not clear a
// CancelProcess set beforehand, and the zero file count shows that the walk counted nothing.
TEST(SearchRun, AStopRequestedBeforeTheStartIsKept)
{
    TempTree t;
    t.Write("a", "same");
    t.Write("b", "same");
    SearchPlan plan;
    plan.searchList = {t.Root()};
    OperationState state;
    state.CancelProcess = true;
    const SearchOutcome outcome = RunSearch(plan, state);
    EXPECT_TRUE(outcome.groups.empty());
    EXPECT_EQ(outcome.totals.Files, 0);
}

}  // namespace
}  // namespace zendrik
