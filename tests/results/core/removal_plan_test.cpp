// Last-file protection for "Delete Checked In Selected Group Only".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "made_outcome.h"
#include "removal_plan.h"
#include "result_groups.h"

namespace zendrik {
namespace {

TEST(CheckedInGroupPlan, KeepsOneFileOfAFullyCheckedGroupWhileProtected)
{
    struct Case {
        std::vector<bool> checks;  // of a1, a2, a3
        bool protectLast;
        std::vector<std::string> expected;
    };
    // Protection changes the result only when all three files are checked: the last one, a3, is
    // then left out and survives. With a1 and a3 checked, the unchecked a2 already survives, so
    // both checked files are returned.
    const Case cases[] = {
        {{true, true, true}, true, {"a1", "a2"}},  {{true, true, true}, false, {"a1", "a2", "a3"}},
        {{true, false, true}, true, {"a1", "a3"}}, {{false, true, true}, true, {"a2", "a3"}},
        {{false, false, false}, true, {}},         {{false, false, false}, false, {}},
    };
    // All three rows carry group number 0, so the tree holds exactly one group.
    SearchOutcome outcome = test::MakeOutcome({{0, 5, "a1"}, {0, 5, "a2"}, {0, 5, "a3"}});
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    GroupNode& group = *tree.Groups().at(0);
    for (const Case& c : cases) {
        // One tree serves every row, so all three checks are overwritten before each call;
        // otherwise the marks of the previous row would leak in.
        for (size_t i = 0; i < 3; ++i)
            group.children[i]->checked = c.checks[i];
        std::vector<std::string> names;
        for (const ResultNode* node : CheckedInGroupPlan(group, c.protectLast))
            names.push_back(node->record->Name);
        EXPECT_EQ(names, c.expected) << c.checks[0] << c.checks[1] << c.checks[2] << c.protectLast;
    }
}

}  // namespace
}  // namespace zendrik
