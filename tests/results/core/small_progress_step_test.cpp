// What the small progress panel takes from the published progress of a worker.

#include "results/core/small_progress_step.h"

#include <gtest/gtest.h>

using namespace zendrik;
using namespace zendrik::results;

// Show and hide are requests that one call hands over and clears, while the position is a state
// that stays readable.
TEST(SmallProgressStep, TakesTheRequestsOnceAndThePositionEveryTime)
{
    SmallProgressReport report;
    {
        // The inner scope releases the lock before TakeSmallProgress gets the report.
        std::lock_guard hold(report.lock);
        report.show = true;
        report.maximum = 40;
        report.position = 7;
        report.text = "Selecting...";
        report.hide = true;
    }
    // Both requests were pending together, and one step delivers both: neither cancels the other.
    const SmallProgressStep first = TakeSmallProgress(report);
    EXPECT_EQ(first.showWithMaximum, 40);
    EXPECT_EQ(first.position, 7);
    EXPECT_EQ(first.text, "Selecting...");
    EXPECT_TRUE(first.hide);

    const SmallProgressStep second = TakeSmallProgress(report);
    EXPECT_FALSE(second.showWithMaximum);
    EXPECT_FALSE(second.hide);
    EXPECT_EQ(second.position, 7);
    EXPECT_FALSE(report.show || report.hide);
}

TEST(SmallProgressStep, MirrorsOnlyTheResultsCommands)
{
    // Idle and scanning do not mirror the panel; selecting, deleting and copying or moving do.
    const std::pair<ProjectStatus, bool> cases[] = {
        {psIdle, false}, {psScanning, false}, {psSelecting, true}, {psDeleting, true}, {psCopyMove, true}};
    for (const auto& [status, mirrors] : cases)
        EXPECT_EQ(MirrorsSmallProgress(status), mirrors) << status;
}
