// The message pump's throttle on a 64-bit clock, also far past what a 32-bit tick count holds.

#include "results/core/pump_throttle.h"

#include <gtest/gtest.h>

namespace zendrik::results {
namespace {

TEST(PumpThrottle, RunsOncePerIntervalAtAnyUptime)
{
    constexpr int64_t kWrap = int64_t(1) << 32;  // where a 32-bit tick count starts again at 0
    struct Case {
        int64_t now;
        int64_t next;
        bool due;
        int64_t nextAfter;
    };
    const Case cases[] = {
        {1000, 0, true, 1030},
        {1029, 1030, false, 1030},  // within 30 ms of the last run
        {1030, 1030, false, 1030},
        {1031, 1030, true, 1061},
        {kWrap + 5, kWrap - 10, true, kWrap + 35},  // past the wrap the clock goes on counting up
        {kWrap + 5, kWrap + 20, false, kWrap + 20},
        {9 * kWrap, 9 * kWrap - 1, true, 9 * kWrap + 30},
    };
    for (const auto& c : cases) {
        int64_t next = c.next;
        EXPECT_EQ(PumpDue(c.now, next), c.due) << c.now << " after " << c.next;
        EXPECT_EQ(next, c.nextAfter) << c.now;
    }
}

TEST(PumpThrottle, TheClockIsMonotonicMilliseconds)
{
    const int64_t first = MonotonicMs();
    EXPECT_GE(MonotonicMs(), first);
    EXPECT_EQ(sizeof(MonotonicMs()), 8u);
}

}  // namespace
}  // namespace zendrik::results
