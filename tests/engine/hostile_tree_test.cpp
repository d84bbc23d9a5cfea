// The worker on trees that fight back: few descriptors, no io_uring, paths beyond PATH_MAX,
// files that change or go while they are compared, things it may not read, a stop in the middle
// of a run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/io_uring.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "tests/engine/child_process.h"
#include "tests/engine/deep_chain.h"
#include "tests/engine/open_gate.h"
#include "tests/engine/search_harness.h"
#include "tests/engine/temp_tree.h"
#include "base/files/unique_fd.h"

namespace zendrik {
namespace {

using test::Pattern;
using test::RunInChild;
using test::RunSearch;
using test::Search;
using test::TempTree;

// The undefined-behaviour checks, where they are built in, ask for a pipe whenever they look up
// an object's type, and take every object for an invalid one when no descriptor is free.
#if defined(ZENDRIK_CHECKS_NEED_DESCRIPTORS)
constexpr bool kChecksNeedDescriptors = true;
#else
constexpr bool kChecksNeedDescriptors = false;
#endif
constexpr const char* kNoDescriptorForTheChecks =
    "leaves no descriptor free, and the undefined-behaviour checks need one to look up an object's type";

// The search's outcome in a child process whose descriptor limit, soft and hard, is `limit`.
std::optional<std::string> SearchWithLimit(const std::string& root, rlim_t limit)
{
    return RunInChild([&] {
        const rlimit tight{limit, limit};
        if (setrlimit(RLIMIT_NOFILE, &tight) != 0)
            throw std::runtime_error("setrlimit");
        return RunSearch({root}).Describe();
    });
}

// Runs compared in step, runs too large to keep open, small files read whole.
void WriteEveryKindOfRun(const TempTree& t)
{
    for (int i = 0; i < 40; ++i)
        t.Write("step/" + std::to_string(i), Pattern(300000, i % 4 == 0 ? 1 : 2 + i % 3));
    for (int i = 0; i < 100; ++i)
        t.Write("wide/" + std::to_string(i), Pattern(70000, 10 + i % 3, i % 7 ? 69999 : 5));
    for (int i = 0; i < 300; ++i)
        t.Write("small/" + std::to_string(i), Pattern(2000, 20 + i % 40));
}

TEST(HostileTree, ThirtyTwoDescriptorsGiveTheSameGroups)
{
    TempTree t;
    WriteEveryKindOfRun(t);
    const Search normal = RunSearch({t.Root()});
    ASSERT_FALSE(normal.Groups().empty());
    EXPECT_TRUE(normal.problems.empty());
    for (int run = 0; run < 3; ++run) {
        const auto tight = SearchWithLimit(t.Root(), 32);
        ASSERT_TRUE(tight);
        EXPECT_EQ(*tight, normal.Describe()) << "run " << run;
    }
}

// However few descriptors the limit leaves, the comparison holds no more at once than its
// threads' shares, which leave the reserve to the rest of the program: counted at every open of
// a file, held by the gate until it has looked. Runs of every kind, and one large enough for many
// threads to hash it, its files in memory or, where the system can drop them, not.
TEST(HostileTree, TheComparisonHoldsNoMoreDescriptorsThanItsShare)
{
    constexpr size_t kReserve = 16;  // what the budget keeps for the rest of the program
    TempTree t;
    WriteEveryKindOfRun(t);
    constexpr int kMany = 300;
    for (int i = 0; i < kMany; ++i)
        t.Write("many/" + std::to_string(i), Pattern(8192, 100 + i % 150));
    const Search normal = RunSearch({t.Root()});
    struct Case {
        size_t free;  // beyond what is open and the reserve
        bool cold;
    };
    for (const Case c : {Case{4, false}, Case{8, false}, Case{16, false}, Case{40, false}, Case{40, true}}) {
        SCOPED_TRACE(std::to_string(c.free) + (c.cold ? " free, cold" : " free"));
        for (int i = 0; c.cold && i < kMany; ++i)
            t.Evict("many/" + std::to_string(i));
        std::optional<test::OpenGate> gate;
        const auto outcome = RunInChild(
            [&] {
                const rlim_t limit = test::OpenDescriptors() + kReserve + c.free;
                const rlimit tight{limit, limit};
                if (setrlimit(RLIMIT_NOFILE, &tight) != 0)
                    throw std::runtime_error("setrlimit");
                return std::to_string(limit) + "\n" + RunSearch({t.Root()}).Describe();
            },
            [&] {
                gate.emplace(std::vector{t.Path("step"), t.Path("wide"), t.Path("small"), t.Path("many")});
            });
        ASSERT_TRUE(outcome);
        if (!gate->Watching())
            GTEST_SKIP() << gate->Refusal();
        const size_t limit = std::stoul(*outcome);
        EXPECT_EQ(outcome->substr(outcome->find('\n') + 1), normal.Describe());
        EXPECT_GT(gate->MostHeldElsewhere(), 0u);
        EXPECT_LE(gate->MostHeldElsewhere(), limit - kReserve);
    }
}

// Where the system gives the process no io_uring (a container's filter, a setting), every file
// is read one call at a time, with the same groups.
TEST(HostileTree, WithoutIoUringTheGroupsAreTheSame)
{
    TempTree t;
    WriteEveryKindOfRun(t);
    const Search normal = RunSearch({t.Root()});
    ASSERT_FALSE(normal.Groups().empty());
    const auto refused = RunInChild([&] {
        // The filter answers io_uring_setup with "not implemented" and lets everything else pass.
        sock_filter refuse[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_setup, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(refuse)), refuse};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            throw std::runtime_error("no filter");
        io_uring_params params{};
        if (syscall(__NR_io_uring_setup, 4, &params) >= 0 || errno != ENOSYS)
            throw std::runtime_error("io_uring still given");
        return RunSearch({t.Root()}).Describe();
    });
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, normal.Describe());
}

// With every descriptor taken when the comparison starts, the files wait for the ones given
// back a moment later, instead of passing for unreadable.
TEST(HostileTree, RunningOutOfDescriptorsWaitsForThem)
{
    if (kChecksNeedDescriptors)
        GTEST_SKIP() << kNoDescriptorForTheChecks;
    TempTree t;
    for (int i = 0; i < 6; ++i)
        t.Write(std::to_string(i), Pattern(50000, i % 2));
    const Search normal = RunSearch({t.Root()});
    const auto outcome = RunInChild([&] {
        const rlimit tight{256, 256};
        const UniqueFd spare(open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (setrlimit(RLIMIT_NOFILE, &tight) != 0 || spare.Get() < 0)
            throw std::runtime_error("no limit");
        std::vector<int> held;
        std::thread giveBack;
        OperationState state;
        const Search s = RunSearch({t.Root()}, state, [&](ScanThread&) {
            for (int fd; (fd = dup(spare.Get())) >= 0;)
                held.push_back(fd);
            if (errno != EMFILE)
                throw std::runtime_error("not out of descriptors");
            giveBack = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                for (int fd : held)
                    close(fd);
            });
        });
        giveBack.join();
        return s.Describe();
    });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, normal.Describe());
}

// A limit that falls below what is open as the comparison begins, and stays there: after one
// wait for descriptors to come back, every file is given up, each with a problem, none taken
// for a file without copies.
TEST(HostileTree, ALimitBelowWhatIsOpenGivesUpEveryFileWithAProblem)
{
    if (kChecksNeedDescriptors)
        GTEST_SKIP() << kNoDescriptorForTheChecks;
    TempTree t;
    constexpr int kFiles = 12;
    for (int i = 0; i < kFiles; ++i)
        t.Write(std::to_string(i), Pattern(50000, i % 2));
    const auto outcome = RunInChild([&] {
        const auto belowWhatIsOpen = [](ScanThread&) {
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = test::OpenDescriptors() - 1;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                throw std::runtime_error("setrlimit");
        };
        OperationState state;
        return RunSearch({t.Root()}, state, belowWhatIsOpen).Describe();
    });
    ASSERT_TRUE(outcome);
    const std::string tooMany = std::strerror(EMFILE);
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = t.Path(std::to_string(i));
        EXPECT_NE(outcome->find("1 -1 " + path + "\n"), std::string::npos) << *outcome;
        EXPECT_NE(outcome->find("problem " + path + ": cannot open: " + tooMany + "\n"), std::string::npos) << *outcome;
    }
}

TEST(HostileTree, ATreeDeeperThanPathMaxIsSearchedWhole)
{
    TempTree t;
    const std::string contents = Pattern(10000, 3);
    t.Write("top", contents);
    const test::DeepChain chain(t.Root(), std::string(250, 'd'), 40, {{"deep1", contents}, {"deep2", contents}});
    ASSERT_GT(chain.Bottom().size(), size_t(PATH_MAX));
    const Search s = RunSearch({t.Root()});
    EXPECT_TRUE(s.problems.empty()) << s.Describe();
    const auto groups = s.Groups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::set<std::string>(groups.at(0).begin(), groups.at(0).end()),
              (std::set<std::string>{"top", "deep1", "deep2"}));
    EXPECT_EQ(s.Named("deep1").Dir(), chain.Bottom());
}

// A file removed while its run is compared is gone, whatever its bytes were: keeping it as a
// copy would leave the user keeping a file that no longer exists.
TEST(HostileTree, AFileRemovedWhileComparedIsNoCopy)
{
    TempTree t;
    const std::string contents = Pattern(24 << 20, 8);
    std::map<int, std::string> watched;  // watch -> name
    const UniqueFd events(inotify_init1(IN_CLOEXEC));
    ASSERT_GE(events.Get(), 0);
    for (const char* name : {"a", "b", "c"}) {
        t.Write(name, contents);
        watched[inotify_add_watch(events.Get(), t.Path(name).c_str(), IN_OPEN)] = name;
    }
    OperationState state;
    std::string removed;
    std::thread remover([&] {
        // At the first file opened for comparison: hold the worker, remove that file, let go.
        pollfd wait{events.Get(), POLLIN, 0};
        if (poll(&wait, 1, 60000) != 1)
            return;
        alignas(inotify_event) char buffer[4096];
        if (read(events.Get(), buffer, sizeof buffer) < ssize_t(sizeof(inotify_event)))
            return;
        state.Pause = true;
        removed = watched[reinterpret_cast<const inotify_event*>(buffer)->wd];
        std::filesystem::remove(t.Path(removed));
        state.Pause = false;
    });
    const Search s = RunSearch({t.Root()}, state);
    remover.join();
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(s.Named(removed).kind, kindUnreadable);
    EXPECT_EQ(s.counters.FilesFound, 2);
    EXPECT_TRUE(s.problems.empty());
}

// A file removed while it is being opened for comparison is gone, whichever reader opens it:
// the ring reading small files whole, the plain reader, the ring keeping files open after their
// first blocks, or the ring's chains over the first blocks of a run too large to keep open. It is
// no copy, and no problem either.
TEST(HostileTree, AFileRemovedAsItIsOpenedIsNoCopy)
{
    struct Case {
        const char* reader;
        int files;
        size_t size;
    };
    for (const Case c : {Case{"ring, whole", 10, 2000}, Case{"plain, whole", 3, 2000},
                         Case{"ring, kept open", 3, 300000}, Case{"ring, chains", 70, 70000}}) {
        SCOPED_TRACE(c.reader);
        TempTree t;
        const std::string contents = Pattern(c.size, 5);
        t.Write("victim", contents);
        for (int i = 1; i < c.files; ++i)
            t.Write(std::to_string(i), contents);
        std::atomic<bool> removed{false};
        const test::OpenGate gate({t.Root()}, [&](const std::string& path) {
            if (path == t.Path("victim") && !removed)
                removed = std::filesystem::remove(path);
        });
        if (!gate.Watching())
            GTEST_SKIP() << gate.Refusal();
        const Search s = RunSearch({t.Root()});
        ASSERT_TRUE(removed);
        EXPECT_EQ(s.Named("victim").kind, kindUnreadable);
        EXPECT_EQ(s.counters.FilesFound, c.files - 1);
        EXPECT_TRUE(s.problems.empty()) << s.Describe();
    }
}

// A file's last block is read early, so the file may change while the bytes between are read:
// it is looked at once more at the end, and one that grew, was written to (even with the bytes it
// held) or lost its name is no copy.
TEST(HostileTree, AFileChangedAfterItsEndWasReadIsNoCopy)
{
    struct Case {
        const char* change;
        bool named;  // a problem names it; a file that is simply gone is none
    };
    for (const Case c : {Case{"grows", true}, Case{"rewritten", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.change);
        TempTree t;
        // Sparse and all zeros: reading them takes a while, storing them nothing.
        constexpr off_t kSize = off_t(512) << 20;
        for (const char* name : {"a", "b", "c"}) {
            t.Write(name, "");
            ASSERT_EQ(truncate(t.Path(name).c_str(), kSize), 0);
        }
        const UniqueFd events(inotify_init1(IN_CLOEXEC));
        ASSERT_GE(events.Get(), 0);
        ASSERT_GE(inotify_add_watch(events.Get(), t.Path("c").c_str(), IN_ACCESS), 0);
        OperationState state;
        bool changed = false;
        std::thread changer([&] {
            // "c" is read at its first block, then at its last: after two reads, hold the worker
            // and change the file. (Reads not yet taken may merge into one event: two events
            // are at least two reads.)
            alignas(inotify_event) char buffer[4096];
            for (int seen = 0; seen < 2;) {
                pollfd wait{events.Get(), POLLIN, 0};
                const ssize_t got = poll(&wait, 1, 60000) == 1 ? read(events.Get(), buffer, sizeof buffer) : -1;
                if (got < ssize_t(sizeof(inotify_event)))
                    return;
                for (ssize_t at = 0; at < got; ++seen)
                    at += ssize_t(sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(buffer + at)->len);
            }
            state.Pause = true;
            if (std::string_view(c.change) == "grows") {
                const UniqueFd file(open(t.Path("c").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
                changed = file.Get() >= 0 && write(file.Get(), "x", 1) == 1;
            } else if (std::string_view(c.change) == "rewritten") {
                const UniqueFd file(open(t.Path("c").c_str(), O_WRONLY | O_CLOEXEC));
                changed = file.Get() >= 0 && pwrite(file.Get(), "", 1, 0) == 1;
            } else {
                changed = std::filesystem::remove(t.Path("c"));
            }
            state.Pause = false;
        });
        const Search s = RunSearch({t.Root()}, state);
        changer.join();
        ASSERT_TRUE(changed);
        EXPECT_EQ(s.Named("c").kind, kindUnreadable);
        EXPECT_EQ(s.counters.FilesFound, 2);
        ASSERT_EQ(s.problems.size(), c.named ? 1u : 0u);
        if (c.named) {
            EXPECT_EQ(s.problems[0].What, ProblemKind::FileChanged);
        }
    }
}

// The kernel's parameter files claim 4096 bytes and deliver a few, and their size stays: a read
// that ends short of the size is no complete read, whether the ring takes the files (eight or
// more of a size) or they are read one call at a time.
TEST(HostileTree, AFileThatDeliversLessThanItsSizeIsNoCopy)
{
    std::vector<std::string> alike;  // each reads "N"
    std::error_code error;
    for (const auto& module : std::filesystem::directory_iterator("/sys/module", error))
        for (const auto& entry : std::filesystem::directory_iterator(module.path() / "parameters", error)) {
            std::string text;
            if (entry.is_regular_file(error) && entry.file_size(error) == 4096 &&
                std::getline(std::ifstream(entry.path()), text) && text == "N")
                alike.push_back(entry.path());
        }
    if (alike.size() < 12)
        GTEST_SKIP() << "fewer than 12 kernel parameter files read alike here";
    for (const size_t count : {size_t(3), size_t(12)}) {
        SCOPED_TRACE(count);
        const Search s = RunSearch({alike.begin(), alike.begin() + long(count)});
        EXPECT_TRUE(s.Groups().empty());
        ASSERT_EQ(s.slots.size(), count);
        for (const FileData* f : s.slots)
            EXPECT_EQ(f->kind, kindUnreadable) << f->FullPath();
        EXPECT_EQ(s.problems.size(), count);
    }
}

// A file emptied after indexing reads short: never as a block of zeros.
TEST(HostileTree, AFileEmptiedBeforeComparingIsNoCopyOfZeros)
{
    for (const size_t size : {size_t(100), size_t(100000)}) {
        SCOPED_TRACE(size);
        TempTree t;
        t.Write("zeros", std::string(size, '\0'));
        t.Write("emptied", Pattern(size, 4));
        OperationState state;
        const Search s = RunSearch({t.Root()}, state, [&](ScanThread&) { t.Write("emptied", ""); });
        EXPECT_TRUE(s.Groups().empty());
        EXPECT_EQ(s.Named("emptied").kind, kindUnreadable);
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_EQ(s.problems[0].What, ProblemKind::FileChanged);
    }
}

TEST(HostileTree, AStopInsideARunEndsItAtOnce)
{
    TempTree t;
    const std::string contents = Pattern(4 << 20, 6);
    for (int i = 0; i < 30; ++i)
        t.Write(std::to_string(i), contents);
    OperationState state;
    std::atomic<bool> done{false};
    std::thread stopper([&] {
        while (!done && state.Counters().FileTwoText.empty())
            std::this_thread::yield();
        state.CancelProcess = true;
    });
    const Search s = RunSearch({t.Root()}, state);
    done = true;
    stopper.join();
    EXPECT_TRUE(s.Groups().empty());
    EXPECT_EQ(s.counters.FilesFound, 0);
    EXPECT_LT(s.bytesRead, uint64_t(30) * contents.size() / 2);
}

// As a user without rights: what cannot be read is named, and the rest is still compared.
TEST(HostileTree, WhatCannotBeReadIsAProblem)
{
    TempTree t;
    t.Write("pair1", "same bytes");
    t.Write("pair2", "same bytes");
    t.Write("secret", "same bytes");
    t.Write("closed/inside", "same bytes");
    ASSERT_EQ(chmod(t.Root().c_str(), 0755), 0);
    ASSERT_EQ(chmod(t.Path("secret").c_str(), 0), 0);
    ASSERT_EQ(chmod(t.Path("closed").c_str(), 0), 0);
    const auto seen = RunInChild([&] {
        if (!test::BecomeNobody())
            return std::string("skip: cannot give up root");
        return RunSearch({t.Root()}).Describe();
    });
    ASSERT_TRUE(seen);
    if (seen->starts_with("skip: "))
        GTEST_SKIP() << seen->substr(6);
    const std::string denied = std::strerror(EACCES);
    EXPECT_NE(seen->find("problem " + t.Path("closed/") + ": cannot list folder: " + denied + "\n"), std::string::npos)
        << *seen;
    EXPECT_NE(seen->find("problem " + t.Path("secret") + ": cannot open: " + denied + "\n"), std::string::npos)
        << *seen;
    EXPECT_NE(seen->find("1 -1 " + t.Path("secret") + "\n"), std::string::npos) << *seen;
    EXPECT_NE(seen->find("3 0 " + t.Path("pair1") + "\n"), std::string::npos) << *seen;
    EXPECT_NE(seen->find("3 0 " + t.Path("pair2") + "\n"), std::string::npos) << *seen;
}

}  // namespace
}  // namespace zendrik
