// Lowering the priority reaches a thread that already runs and one started afterwards. It runs
// in a child process, so the test program keeps its own priority.

#include "results/core/idle_priority.h"

#include "tests/engine/child_process.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

// "nice/io class" of the calling thread.
std::string ThreadPriority()
{
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    const long io = syscall(SYS_ioprio_get, 1 /* IOPRIO_WHO_PROCESS */, thread);
    return std::to_string(nice) + "/" + std::to_string(io >> 13);
}

TEST(IdlePriority, EveryThreadEndsAtNice19AndTheIdleIoClass)
{
    const auto seen = test::RunInChild([] {
        std::promise<void> lowered;
        std::promise<std::string> earlierSaw;
        std::thread earlier([&] {
            lowered.get_future().wait();
            earlierSaw.set_value(ThreadPriority());
        });
        const bool ok = LowerProcessPriority();
        lowered.set_value();
        std::string laterSaw;
        std::thread later([&] { laterSaw = ThreadPriority(); });
        later.join();
        earlier.join();
        return std::string(ok ? "ok" : "refused") + " main " + ThreadPriority() + " earlier " +
               earlierSaw.get_future().get() + " later " + laterSaw;
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, "ok main 19/3 earlier 19/3 later 19/3");
}

}  // namespace
}  // namespace zendrik::results
