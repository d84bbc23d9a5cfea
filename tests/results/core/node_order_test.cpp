// The order of the result tree's columns and the sort of both levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/results/made_outcome.h"
#include "results/core/node_order.h"
#include "results/core/result_groups.h"

namespace zendrik {
namespace {

// Sets just the fields that the column cases below vary; Folder is a shared string, so each record
// gets its own.
FileData Record(std::string name, std::string folder, int64_t size, int32_t age)
{
    FileData r;
    r.kind = kindDuplicate;
    r.Name = std::move(name);
    r.Folder = std::make_shared<const std::string>(std::move(folder));
    r.Size = size;
    r.Age = age;
    return r;
}

TEST(OnCompareNodes, EachColumnByItsField)
{
    struct Case {
        int column;
        FileData a, b;
        int expected;
    };
    // The year sits in the top seven bits, counted from 1980. 50 << 25 is 1677721600 and fits, but
    // 70 << 25 is 2348810240, which wraps to -1946157056 in int32_t. A signed comparison would
    // therefore put 2050 before 2030.
    const int32_t year2030 = int32_t(50u << 25), year2050 = int32_t(70u << 25);  // the latter is negative
    // The ZIP case fails if case is not folded, since 'Z' sorts before 't' in ASCII. A name
    // without an extension comes before one that has any.
    const Case cases[] = {
        {colName, Record("Alpha.txt", "/", 0, 0), Record("alpha.TXT", "/", 0, 0), 0},
        {colName, Record("alpha", "/", 0, 0), Record("Beta", "/", 0, 0), -1},
        {colName, Record("b", "/", 0, 0), Record("a", "/", 0, 0), 1},
        {colSize, Record("a", "/", 5000000000, 0), Record("a", "/", 5, 0), 1},
        {colSize, Record("a", "/", 7, 0), Record("a", "/", 7, 0), 0},
        {colType, Record("x.ZIP", "/", 0, 0), Record("y.txt", "/", 0, 0), 1},
        {colType, Record("noext", "/", 0, 0), Record("y.a", "/", 0, 0), -1},
        {colDate, Record("a", "/", 0, year2030), Record("a", "/", 0, year2050), -1},
        {colPath, Record("a", "/Data/", 0, 0), Record("a", "/data/", 0, 0), 0},
        {colPath, Record("a", "/a/", 0, 0), Record("a", "/b/", 0, 0), -1},
    };
    for (const Case& c : cases) {
        const int order = OnCompareNodes(c.a, c.b, c.column);
        // Reduces the result to -1, 0 or 1, because the comparison promises a sign and no
        // particular magnitude.
        EXPECT_EQ((order > 0) - (order < 0), c.expected) << c.column << ' ' << c.a.Name << ' ' << c.b.Name;
    }
}

TEST(SortTreeEx, SortsBothLevelsAndKeepsTheNodes)
{
    SearchOutcome outcome = test::MakeOutcome({{0, 100, "b"},
                                               {0, 100, "C"},
                                               {0, 100, "a"},  //
                                               {1, 50, "z"},
                                               {1, 50, "y"},  //
                                               {2, 300, "m"},
                                               {2, 300, "n"}});
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    const std::vector<GroupNode*> before = tree.Groups();

    // Writes the tree as size, colon, file names and a space per group, so one string checks the
    // order of both levels.
    const auto shape = [&] {
        std::string text;
        for (const GroupNode* group : tree.Groups()) {
            text += std::to_string(group->record->Size) + ':';
            for (const ResultNode* file : group->children)
                text += file->record->Name;
            text += ' ';
        }
        return text;
    };
    SortTreeEx(tree, colSize, SortDirection::sdAscending);
    EXPECT_EQ(shape(), "50:zy 100:bCa 300:mn ") << "equal files keep their order";
    // Each sort starts from the order the previous one left, so these steps cannot be rearranged.
    // Descending is not a reversal: files of equal size stay "bCa".
    SortTreeEx(tree, colSize, SortDirection::sdDescending);
    EXPECT_EQ(shape(), "300:mn 100:bCa 50:zy ");
    SortTreeEx(tree, colName, SortDirection::sdAscending);
    EXPECT_EQ(shape(), "300:mn 100:abC 50:yz ") << "groups are equal under the name";
    // The groups tie again and hold their places, while the files within them turn round.
    SortTreeEx(tree, colName, SortDirection::sdDescending);
    EXPECT_EQ(shape(), "300:nm 100:Cba 50:zy ");

    // The 50-byte group was built second and now stands last, at the same address.
    EXPECT_EQ(tree.Groups()[2], before[1]) << "nodes move, they are not made anew";
    // Each file's row must match its new position after a sort: in "Cba", C has row 0 and a has
    // row 2.
    for (const GroupNode* group : tree.Groups())
        for (size_t i = 0; i < group->children.size(); ++i)
            EXPECT_EQ(group->children[i]->row, int32_t(i));
}

}  // namespace
}  // namespace zendrik
