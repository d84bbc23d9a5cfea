#include "engine/descriptor_budget.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/child_process.h"
#include "base/files/unique_fd.h"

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
        const DescriptorShare share = ShareDescriptors(c.free, c.wanted);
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

// A soft limit lowered below what is already open leaves nothing free, however far below it
// lies: the listing that counts the open descriptors cannot be opened then either. Many are
// held, so that the limit lies well above what the reserve takes.
TEST(DescriptorBudget, ALimitBelowWhatIsOpenLeavesNothingFree)
{
    const auto seen = test::RunInChild([] {
        std::vector<UniqueFd> held;
        for (int i = 0; i < 300; ++i)
            held.emplace_back(open("/dev/null", O_RDONLY | O_CLOEXEC));
        const size_t open = test::OpenDescriptors();
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        std::string free;
        // Within the reserve, just below what is open, far below it.
        for (const size_t soft : {open + 10, open - 1, open - 150}) {
            limit.rlim_cur = soft;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                throw std::runtime_error("setrlimit");
            free += std::to_string(FreeDescriptors()) + " ";
        }
        return free;
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, "0 0 0 ");
}

// An open that finds no descriptor pauses and tries again, until one comes back or 1,000 pauses
// (10 s) have passed; once a wait has come to nothing, the next opens fail without one. Counted
// in pauses, in a child process, so that the test process keeps its own limit.
TEST(DescriptorBudget, AShortageCostsOneWaitAndDescriptorsGivenBackEndIt)
{
    struct Case {
        const char* what;
        int givenBackAfter;  // pauses; 0 for never
        const char* seen;    // each open's result, then the pauses
    };
    const Case cases[] = {
        {"a limit below what is open: 12 files, one wait", 0, "EMFILE x12, 1000 pauses"},
        {"descriptors given back during the wait", 5, "opened x12, 5 pauses"},
    };
    for (const Case& c : cases) {
        const auto seen = test::RunInChild([&] {
            std::vector<UniqueFd> held;
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = test::OpenDescriptors() + 8;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                throw std::runtime_error("setrlimit");
            for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                held.emplace_back(fd);
            if (c.givenBackAfter == 0) {
                --limit.rlim_cur;  // every descriptor the limit allows is open
                if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                    throw std::runtime_error("setrlimit");
            }
            int pauses = 0;
            DescriptorWait wait([&] {
                if (++pauses == c.givenBackAfter)
                    held.clear();
            });
            std::set<std::string> results;
            for (int i = 0; i < 12; ++i) {
                const UniqueFd fd(wait.Open("/dev/null", O_RDONLY | O_CLOEXEC));
                results.insert(fd.Get() >= 0 ? "opened" : errno == EMFILE ? "EMFILE" : std::strerror(errno));
            }
            std::string text;
            for (const std::string& r : results)
                text += r + " x12, ";
            return text + std::to_string(pauses) + " pauses";
        });
        ASSERT_TRUE(seen) << c.what;
        EXPECT_EQ(*seen, c.seen) << c.what;
    }
}

}  // namespace
}  // namespace zendrik
