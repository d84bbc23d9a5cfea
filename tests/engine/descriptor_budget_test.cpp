#include "descriptor_budget.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>

#include "child_process.h"

namespace zendrik {
namespace {

TEST(DescriptorBudget, TheThreadsTogetherStayWithinWhatIsFree)
{
    struct Case {
        size_t free, wanted, threads, perThread;
    };
    const Case cases[] = {
        {20000, 4, 4, 5000}, {11, 4, 2, 5},  // a limit of 32: fewer threads, each with a few files at once
        {4, 4, 1, 4},        {0, 4, 1, 4},   // nothing free: one thread that waits for descriptors as it goes
        {100, 0, 1, 100},
    };
    for (const auto& c : cases) {
        const TDescriptorShare share = ShareDescriptors(c.free, c.wanted);
        EXPECT_EQ(share.threads, c.threads) << c.free;
        EXPECT_EQ(share.perThread, c.perThread) << c.free;
    }
}

// In a child process, so that the test process keeps its own limit.
TEST(DescriptorBudget, TheSoftLimitIsRaisedToTheHardOneAndBoundsWhatIsFree)
{
    const auto seen = test::RunInChild([] {
        const rlimit low{64, 128};
        if (setrlimit(RLIMIT_NOFILE, &low) != 0)
            throw std::runtime_error("setrlimit");
        const size_t before = FreeDescriptors();
        RaiseDescriptorLimit();
        rlimit now{};
        getrlimit(RLIMIT_NOFILE, &now);
        return std::to_string(before) + " " + std::to_string(now.rlim_cur) + " " + std::to_string(FreeDescriptors());
    });
    ASSERT_TRUE(seen);
    size_t before = 0, soft = 0, after = 0;
    ASSERT_EQ(std::sscanf(seen->c_str(), "%zu %zu %zu", &before, &soft, &after), 3);
    EXPECT_GT(before, 0u);
    EXPECT_LE(before, 64u - 16u - 3u);  // less the reserve and at least the standard streams
    EXPECT_EQ(soft, 128u);
    EXPECT_EQ(after, before + 64);
}

}  // namespace
}  // namespace zendrik
