// Auto Select's rule over made-up groups: which files each set of criteria keeps, its ties,
// dates past 2044, lengths of names that are not UTF-8, and its progress and early end.

#include "results/core/auto_select_rule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zendrik::results {
namespace {

// A packed DOS date at noon.
int32_t Dos(int year, int month, int day)
{
    // The year since 1980 sits above bit 25, so from 2044 on (64 or more) the sign bit is set and
    // the int32_t is negative. The shifts are done unsigned so that they cannot overflow a signed
    // type.
    return int32_t(uint32_t(year - 1980) << 25 | uint32_t(month) << 21 | uint32_t(day) << 16 | 12u << 11);
}

// Cases that do not depend on the date leave age out, which makes it 0 for all their files.
struct File {
    std::string folder;
    std::string name;
    int32_t age = 0;
};

// Tree and snapshot stay together so that a test can change the tree and take the snapshot again.
struct Made {
    ResultTree tree;
    SelectionSnapshot snapshot;
};

// A tree of the groups, and its snapshot.
std::unique_ptr<Made> Snapshot(const std::vector<std::vector<File>>& groups)
{
    auto made = std::make_unique<Made>();
    for (const auto& files : groups) {
        auto header = std::make_unique<FileData>();
        header->kind = kindGroupHeader;
        GroupNode& group = made->tree.AddGroup(std::move(header));
        for (const File& file : files) {
            auto record = std::make_unique<FileData>();
            record->kind = kindDuplicate;
            record->Folder = std::make_shared<const std::string>(file.folder);
            record->Name = file.name;
            record->Age = file.age;
            made->tree.AddFile(group, std::move(record));
        }
    }
    // Taken after the last group is added, since files added later are not in it.
    made->snapshot = SnapshotOf(made->tree);
    return made;
}

TEST(SelectFiles, KeepsOneFileOfEachGroupByTheCriteria)
{
    // marks runs parallel to group: 1 is a checked file, 0 one that is kept. More than one 0 means
    // that the criteria left a tie.
    struct Case {
        const char* what;
        SmartSelectOptions codes;
        std::vector<File> group;
        std::vector<uint8_t> marks;  // 1: checked
    };
    // Compared as signed numbers, 2050 would be negative and so older than 1999; the cases with
    // these dates catch that.
    const int32_t old = Dos(1999, 5, 1), recent = Dos(2020, 5, 1), y2050 = Dos(2050, 5, 1), y2060 = Dos(2060, 1, 1);
    // Each criterion narrows the files left by the one before. In the tie on the date, newest
    // leaves "/long/er/" and "/long/", and the shorter of these is kept; "/s/" is shorter still
    // but already out. In the escape case "a\xFF" counts 1 + 4 = 5 characters, so "abcd" with 4
    // has the shortest name.
    const Case cases[] = {
        {"no criterion clears every mark", {0, 0, 0, 0}, {{"/a/", "x", old}, {"/b/", "x", recent}}, {0, 0}},
        {"keep last", {scKeepLast, 0, 0, 0}, {{"/a/", "x"}, {"/b/", "x"}, {"/c/", "x"}}, {1, 1, 0}},
        {"keep first", {scKeepFirst, 0, 0, 0}, {{"/a/", "x"}, {"/b/", "x"}, {"/c/", "x"}}, {0, 1, 1}},
        {"a group of one keeps its file", {scKeepNewest, scKeepFirst, 0, 0}, {{"/a/", "x", old}}, {0}},
        {"keep oldest: 1999 before 2050", {scKeepOldest, 0, 0, 0}, {{"/a/", "x", y2050}, {"/b/", "x", old}}, {1, 0}},
        {"keep newest: 2050 after 1999", {scKeepNewest, 0, 0, 0}, {{"/a/", "x", old}, {"/b/", "x", y2050}}, {1, 0}},
        {"keep oldest when every date is past 2044",
         {scKeepOldest, 0, 0, 0},
         {{"/a/", "x", y2060}, {"/b/", "x", y2050}},
         {1, 0}},
        {"equal on every criterion but position: both kept",
         {scKeepNewest, scShortestPath, scShortestName, 0},
         {{"/ab/", "x1", recent}, {"/cd/", "y2", recent}},
         {0, 0}},
        {"a tie on the date goes to the path, the older file stays checked",
         {scKeepNewest, scShortestPath, 0, 0},
         {{"/long/er/", "x", recent}, {"/s/", "x", old}, {"/long/", "x", recent}},
         {1, 1, 0}},
        {"ties all the way down: the first of the tied files",
         {scKeepNewest, scShortestPath, scShortestName, scKeepFirst},
         {{"/a/", "x", old}, {"/b/", "nm", recent}, {"/c/", "na", recent}},
         {1, 0, 1}},
        {"opposite criteria: newest, then among those the oldest changes nothing",
         {scKeepNewest, scKeepOldest, scKeepLast, 0},
         {{"/a/", "x", recent}, {"/b/", "x", recent}, {"/c/", "x", old}},
         {1, 0, 1}},
        {"a skipped first pass: the second one decides over all files",
         {0, scLongestPath, 0, 0},
         {{"/a/", "x"}, {"/long/", "x"}},
         {1, 0}},
        {"longest name", {scLongestName, 0, 0, 0}, {{"/a/", "ab"}, {"/a/", "abc"}, {"/a/", "a"}}, {1, 0, 1}},
        {"a letter of two bytes counts as one character",
         {scShortestName, 0, 0, 0},
         {{"/a/", "abc"}, {"/a/", "\xC3\xA9\xC3\xA9"}},
         {1, 0}},
        {"a byte that is not UTF-8 counts as its escape, four characters",
         {scShortestName, 0, 0, 0},
         {{"/a/", "a\xFF"}, {"/a/", "abcd"}},
         {1, 0}},
        {"path lengths count characters too",
         {scLongestPath, 0, 0, 0},
         {{"/\xC3\xA9\xC3\xA9/", "x"}, {"/abc/", "x"}},
         {1, 0}},
    };
    for (const Case& c : cases) {
        const auto made = Snapshot({c.group});
        const auto marks = SelectFiles(c.codes, made->snapshot);
        // Must stop here on failure, because the next line dereferences the result.
        ASSERT_TRUE(marks) << c.what;
        EXPECT_EQ(*marks, c.marks) << c.what;
    }
}

TEST(SelectFiles, WorksGroupByGroupAndEndsWhenAsked)
{
    const auto made = Snapshot({{{"/a/", "x"}, {"/b/", "y"}}, {{"/c/", "z"}}, {{"/d/", "u"}, {"/e/", "v"}}});
    // Running totals of files, each one past its group's last file: 2, 2 + 1, 3 + 2. Headers are
    // not counted, so these are also positions in the marks.
    EXPECT_EQ(made->snapshot.groupEnds, (std::vector<size_t>{2, 3, 5}));
    std::vector<size_t> told;
    // Called after each group with the number of files handled so far; returning true lets the
    // work go on.
    const auto marks = SelectFiles({scKeepLast, 0, 0, 0}, made->snapshot, [&](size_t handled) {
        told.push_back(handled);
        return true;
    });
    ASSERT_TRUE(marks);
    // Keep last leaves the second file of both pairs and the single file of the middle group
    // unchecked.
    EXPECT_EQ(*marks, (std::vector<uint8_t>{1, 0, 0, 1, 0}));
    EXPECT_EQ(told, (std::vector<size_t>{2, 3, 5}));

    // Stopping gives no result at all rather than marks for the groups already done.
    EXPECT_FALSE(SelectFiles({scKeepLast, 0, 0, 0}, made->snapshot, [](size_t) { return false; }));
}

TEST(SelectFiles, ANodeWithoutRecordCompetesWithNothingToCompare)
{
    const auto made = Snapshot({{{"/long/", "name", Dos(2001, 1, 1)}}});
    made->tree.AddFile(*made->tree.Groups()[0], nullptr);
    // The snapshot made by the helper does not know the node just added, so it has to be taken
    // again.
    made->snapshot = SnapshotOf(made->tree);
    // Its date, path and name read as 0: oldest, shortest.
    EXPECT_EQ(*SelectFiles({scKeepOldest, 0, 0, 0}, made->snapshot), (std::vector<uint8_t>{1, 0}));
    // Here the node loses: its name length 0 is less than the 4 of "name", so it is checked and
    // the file with a record is kept.
    EXPECT_EQ(*SelectFiles({scLongestName, 0, 0, 0}, made->snapshot), (std::vector<uint8_t>{0, 1}));
}

}  // namespace
}  // namespace zendrik::results
