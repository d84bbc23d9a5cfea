/*
 * Picks the checked files of one group for removal.
 */
#include "removal_plan.h"

#include <algorithm>
#include <iterator>

namespace zendrik {

PNodeArray CheckedInGroupPlan(const GroupNode& group, bool protectLast)
{
    PNodeArray plan;
    std::ranges::copy_if(group.children, std::back_inserter(plan),
                         [](const ResultNode* file) { return file->kind == kindDuplicate && file->checked; });
    // Equal sizes mean every child was picked: 3 of 3 become 2, while 2 of 3 stay 2.
    if (protectLast && !plan.empty() && plan.size() == group.children.size())
        plan.pop_back();
    return plan;
}

}  // namespace zendrik
