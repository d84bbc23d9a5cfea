#include "engine/scan_thread.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "tests/engine/pairwise_oracle.h"
#include "tests/engine/search_harness.h"
#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

using test::Pattern;
using test::RunSearch;
using test::Search;
using test::TempTree;

TEST(ScanThread, GroupsFollowContentsAndIndexOrder)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::set<std::string>> groups;  // by group number
    };
    const std::string big = Pattern(262145, 1);
    const Case cases[] = {
        {"a third file differing in its last byte",
         {{"a", Pattern(1000, 7)}, {"b", Pattern(1000, 7)}, {"c", Pattern(1000, 7, 999)}},
         {{"a", "b"}}},
        {"one whole chunk and one chunk plus a byte",
         {{"p", big.substr(0, 262144)},
          {"q", big.substr(0, 262144)},
          {"r", big},
          {"s", big},
          {"t", Pattern(262145, 1, 262144)}},
         {{"p", "q"}, {"r", "s"}}},
        {"four of one size, two of a larger one",
         {{"1", "abcd"}, {"2", "abcd"}, {"3", "abcd"}, {"4", "abcd"}, {"5", "abcde"}, {"6", "abcde"}},
         {{"1", "2", "3", "4"}, {"5", "6"}}},
        {"empty files are all one group", {{"e1", ""}, {"e2", ""}, {"e3", ""}, {"x", "y"}}, {{"e1", "e2", "e3"}}},
        {"odd names",
         {{"bad\xFF", "same"}, {"new\nline", "same"}, {"caf\xC3\xA9", "diff"}},
         {{"bad\xFF", "new\nline"}}},
        {"no duplicates", {{"u1", "a"}, {"u2", "bb"}, {"u3", "c"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree t;
        for (const auto& [name, contents] : c.files)
            t.Write(name, contents);
        const Search s = RunSearch({t.Root()});
        std::vector<std::set<std::string>> groups;
        int32_t found = 0;
        int64_t size = 0;
        for (const auto& [gid, names] : s.Groups()) {
            EXPECT_EQ(gid, int32_t(groups.size()));
            groups.emplace_back(names.begin(), names.end());
            found += int32_t(names.size());
            size += s.Named(names.front()).Size * int64_t(names.size());
        }
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(s.counters.FilesFound, found);
        EXPECT_EQ(s.counters.DuplicateSize, size);
        EXPECT_EQ(s.counters.Files, int32_t(c.files.size()));
        EXPECT_EQ(s.counters.FilesRead, int32_t(c.files.size()));
        EXPECT_EQ(s.finished, 1);
        for (const auto& r : s.records)
            EXPECT_EQ(r->gID == -1, r->kind != kindDuplicate) << r->Name;
    }
}

TEST(ScanThread, CrossedPairsAreGroupedByTheirFirstFile)
{
    TempTree t;
    t.Write("A", "1111");
    t.Write("B", "2222");
    t.Write("C", "1111");
    t.Write("D", "2222");
    const Search s = RunSearch({t.Root()});
    const auto groups = s.Groups();
    ASSERT_EQ(groups.size(), 2u);
    // Group 0 belongs to whichever pair holds the first slot of the run.
    const std::string first = s.slots.front()->Name;
    const std::set<std::string> expected0 = (first == "A" || first == "C") ? std::set<std::string>{"A", "C"}
                                                                           : std::set<std::string>{"B", "D"};
    EXPECT_EQ(std::set<std::string>(groups.at(0).begin(), groups.at(0).end()), expected0);
}

// Files that change between indexing and comparison never join a group, whether they are read
// whole or block after block, and whether their run is few enough to be read one call at a time
// or goes through the ring.
TEST(ScanThread, FilesThatChangeOrVanishAreLeftOut)
{
    for (const std::string& contents : {std::string("contents"), Pattern(10000, 3)}) {
        for (const int copies : {2, 8}) {
            SCOPED_TRACE(std::to_string(contents.size()) + " bytes, " + std::to_string(copies) + " copies");
            TempTree t;
            std::vector<std::string> twins;
            for (int i = 1; i <= copies; ++i)
                for (const char* kind : {"keep", "empty"})
                    twins.push_back(kind + std::to_string(i));
            for (const auto& name : twins)
                t.Write(name, name.starts_with("keep") ? contents : "");
            for (const char* name : {"grows", "rewritten", "vanishes", "becomes-pipe", "becomes-link"})
                t.Write(name, contents);
            // A pipe delivers nothing, as an empty file does, yet it is no copy of one.
            t.Write("empty-becomes-pipe", "");
            OperationState state;
            const Search s = RunSearch({t.Root()}, state, [&](ScanThread&) {
                t.Write("grows", contents + " and more");
                // The same bytes again, its times put back: only the status change time tells, once
                // a tick of the file system's clock has passed since the file was written.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                struct stat before {};
                ASSERT_EQ(stat(t.Path("rewritten").c_str(), &before), 0);
                t.Write("rewritten", contents);
                const timespec times[2] = {before.st_atim, before.st_mtim};
                ASSERT_EQ(utimensat(AT_FDCWD, t.Path("rewritten").c_str(), times, 0), 0);
                std::filesystem::remove(t.Path("vanishes"));
                for (const char* name : {"becomes-pipe", "empty-becomes-pipe"}) {
                    std::filesystem::remove(t.Path(name));
                    ASSERT_EQ(mkfifo(t.Path(name).c_str(), 0600), 0);
                }
                std::filesystem::remove(t.Path("becomes-link"));
                std::filesystem::create_symlink(t.Path("keep1"), t.Path("becomes-link"));
            });
            EXPECT_EQ(s.Groups().size(), 2u);
            for (const auto& name : twins)
                EXPECT_EQ(s.Named(name).kind, kindDuplicate) << name;
            for (const char* name :
                 {"grows", "rewritten", "vanishes", "becomes-pipe", "becomes-link", "empty-becomes-pipe"})
                EXPECT_EQ(s.Named(name).kind, kindUnreadable) << name;
            EXPECT_EQ(s.counters.FilesFound, int32_t(twins.size()));
            // Each is named, except the one that is simply gone.
            std::map<std::string, ProblemKind> problems;
            for (const auto& p : s.problems)
                problems[p.Path.substr(t.Root().size())] = p.What;
            EXPECT_EQ(problems, (std::map<std::string, ProblemKind>{{"grows", ProblemKind::FileChanged},
                                                                    {"rewritten", ProblemKind::FileChanged},
                                                                    {"becomes-pipe", ProblemKind::ReadFile},
                                                                    {"empty-becomes-pipe", ProblemKind::FileChanged},
                                                                    {"becomes-link", ProblemKind::OpenFile}}));
        }
    }
}

// In a run too large to keep open, the first blocks are read in batches, shared among threads;
// a file that changed there is read again alone, and is left out with its problem.
TEST(ScanThread, AFileChangedInALargeRunIsLeftOutAlone)
{
    TempTree t;
    const std::string bytes = Pattern(8192, 9);
    for (int i = 0; i < 300; ++i)
        t.Write(std::to_string(i), bytes);
    OperationState state;
    const Search s = RunSearch({t.Root()}, state, [&](ScanThread&) {
        std::filesystem::remove(t.Path("7"));
        std::filesystem::create_symlink(t.Path("8"), t.Path("7"));
        t.Write("9", bytes + "x");
    });
    ASSERT_EQ(s.Groups().size(), 1u);
    EXPECT_EQ(s.counters.FilesFound, 298);
    EXPECT_EQ(s.Named("7").kind, kindUnreadable);
    EXPECT_EQ(s.Named("9").kind, kindUnreadable);
    std::map<std::string, ProblemKind> problems;
    for (const auto& p : s.problems)
        problems[p.Path.substr(t.Root().size())] = p.What;
    EXPECT_EQ(problems,
              (std::map<std::string, ProblemKind>{{"7", ProblemKind::OpenFile}, {"9", ProblemKind::FileChanged}}));
}

TEST(ScanThread, AChosenProtectedFolderIsNotWalked)
{
    TempTree t;
    t.Write("safe/a", "x");
    t.Write("safe/b", "x");
    OperationState state;
    ScanThread worker(state);
    worker.FileList = {t.Path("safe")};
    worker.Ignore = {t.Path("SAFE")};
    worker.Start();
    worker.WaitFor();
    EXPECT_EQ(worker.List().Count(), 0);
}

// A literal pair-by-pair search over the same walk decides every group, number and count.
void ExpectSameAsPairwise(const Search& s)
{
    std::vector<const FileData*> walkOrder;
    for (const auto& r : s.records)
        walkOrder.push_back(r.get());
    const test::OracleResult oracle = test::PairwiseOracle(walkOrder);
    ASSERT_EQ(s.slots, oracle.slots);
    for (const auto& r : s.records) {
        const test::OracleVerdict& v = oracle.verdicts.at(r.get());
        EXPECT_EQ(r->kind, v.kind) << r->FullPath();
        EXPECT_EQ(r->gID, v.gID) << r->FullPath();
    }
    EXPECT_EQ(s.counters.FilesFound, oracle.FilesFound);
    EXPECT_EQ(s.counters.DuplicateSize, oracle.DuplicateSize);
    EXPECT_EQ(s.counters.FilesRead, int32_t(s.records.size()));
}

TEST(ScanThread, RandomTreesGroupExactlyAsPairByPair)
{
    const size_t sizes[] = {0, 1, 2, 100, 4096, 65535, 65536, 65537, 262143, 262144, 262145, 524289};
    const char* names[] = {"f", "g\xFF", "h\nx", "\xC3\xA9t\xC3\xA9", "i.tar.gz"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TempTree t;
        const int files = 90;
        for (int i = 0; i < files; ++i) {
            const size_t size = sizes[random() % std::size(sizes)];
            // Few contents per size; the variants differ from the base in the first, a middle or the last byte.
            const unsigned variant = random() % 5;
            const size_t flip = variant == 1 ? 0 : variant == 2 ? size / 2 : variant == 3 ? size - 1 : size_t(-1);
            const std::string folder = std::string(1, char('a' + random() % 3)) + "/" + (random() % 2 ? "deep/" : "");
            t.Write(folder + names[random() % std::size(names)] + std::to_string(i),
                    Pattern(size, variant == 4 ? 1000 + seed : unsigned(size), flip));
        }
        const Search s = RunSearch({t.Path("a"), t.Path("b"), t.Path("c")});
        EXPECT_EQ(s.records.size(), size_t(files));
        ExpectSameAsPairwise(s);
    }
}

// Runs too large to keep open or in memory at once take the other ways through the comparison.
TEST(ScanThread, LargeRunsGroupExactlyAsPairByPair)
{
    struct Case {
        const char* what;
        size_t size;
        int files;
        int contents;  // distinct contents, each differing from the next in one late byte
    };
    const Case cases[] = {
        {"small files beyond the memory share", 60000, 300, 25},
        {"files read whole, more than are opened at once", 3000, 150, 4},
        {"large files beyond the open share, one big class", 70000, 100, 3},
        {"large files, nearly all alike", 70000, 90, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree t;
        const std::string base = Pattern(c.size, 99);
        for (int i = 0; i < c.files; ++i) {
            // Content 0 takes most of the files in the second case, so that one class outgrows the open share.
            const int content = (i * 7 + i / 3) % c.contents;
            std::string bytes = base;
            if (content > 0)
                bytes[c.size - 1 - size_t(content)] ^= 0x20;
            t.Write("run/" + std::to_string(i), bytes);
        }
        t.Write("run/odd", Pattern(c.size, 5));
        ExpectSameAsPairwise(RunSearch({t.Root()}));
    }
}

// A first search after a restart finds nothing in memory, and then many threads read the first
// blocks side by side; small files read whole take what is in memory at once and fetch the rest
// afterwards. The groups are the same.
TEST(ScanThread, FilesFetchedFromTheDiskGroupExactlyAsPairByPair)
{
    struct Case {
        size_t size;
        int evictEvery;  // every how many files is put out of memory
    };
    for (const Case c : {Case{8192, 1}, Case{2000, 1}, Case{2000, 3}}) {
        SCOPED_TRACE(c.size);
        TempTree t;
        const std::string base = Pattern(c.size, 42);
        std::vector<std::string> names;
        for (int i = 0; i < 300; ++i) {
            // Twenty contents: half of them differ from the base near its start, half near its end.
            const int content = (i * 7 + i / 3) % 20;
            std::string bytes = base;
            if (content > 0)
                bytes[content % 2 ? size_t(content) : c.size - 1 - size_t(content)] ^= 0x20;
            names.push_back("run/" + std::to_string(i));
            t.Write(names.back(), bytes);
        }
        for (size_t i = 0; i < names.size(); i += size_t(c.evictEvery))
            if (!t.Evict(names[i]))
                GTEST_SKIP() << "this file system keeps the files in memory";
        ExpectSameAsPairwise(RunSearch({t.Root()}));
    }
}

TEST(ScanThread, DistinctFilesOfOneSizeAreReadAboutOnce)
{
    struct Case {
        int files;
        size_t size;
    };
    for (const Case c : {Case{40, 300000}, Case{150, 80000}, Case{2000, 2000}}) {
        SCOPED_TRACE(c.files);
        TempTree t;
        const std::string base = Pattern(c.size, 3);
        // All differ late in the file, yet before its last block, which is read early.
        const size_t late = c.size > 3 * 4096 ? c.size - 4096 - 1 : c.size - 1;
        for (int i = 0; i < c.files; ++i) {
            std::string bytes = base;
            bytes[late - size_t(i % 200)] ^= char(1 + i / 200);
            t.Write(std::to_string(i), bytes);
        }
        const Search s = RunSearch({t.Root()});
        EXPECT_TRUE(s.Groups().empty());
        const uint64_t once = uint64_t(c.files) * c.size;
        EXPECT_GE(s.bytesRead, once);
        EXPECT_LE(s.bytesRead, once + once / 10);
    }
}

// Files that differ only near their ends are told apart there: of each, only its first and
// last block are read; only the pair that is equal is read whole.
TEST(ScanThread, FilesThatDifferAtTheirEndsAreReadOnlyThere)
{
    constexpr size_t kSize = 300000, kBlock = 4096;
    TempTree t;
    const std::string base = Pattern(kSize, 5);
    for (int i = 0; i < 40; ++i) {
        std::string bytes = base;
        bytes[kSize - 1 - size_t(i)] ^= 1;
        t.Write(std::to_string(i), bytes);
    }
    t.Write("same1", base);
    t.Write("same2", base);
    const Search s = RunSearch({t.Root()});
    ASSERT_EQ(s.Groups().size(), 1u);
    EXPECT_EQ(s.Named("same1").kind, kindDuplicate);
    EXPECT_EQ(s.Named("same2").kind, kindDuplicate);
    EXPECT_EQ(s.bytesRead, 40 * 2 * kBlock + 2 * kSize);
}

TEST(ScanThread, PauseHoldsTheComparisonUntilResumed)
{
    TempTree t;
    t.Write("a", "same");
    t.Write("b", "same");
    OperationState state;
    ScanThread worker(state);
    worker.FileList = {t.Root()};
    worker.OnProgress = [&](ScanThread&) { state.Pause = true; };
    worker.Start();
    while (worker.Status() != tsCompareFiles)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(state.ThreadWorking);
    EXPECT_EQ(state.Counters().FilesRead, 0);
    state.Pause = false;
    worker.WaitFor();
    EXPECT_EQ(state.Counters().FilesFound, 2);
}

// The progress window shows the pair being compared: two different files of it, whichever way
// the files are compared.
TEST(ScanThread, ThePairShownIsTwoDifferentFiles)
{
    for (const size_t size : {size_t(16), size_t(3) << 20}) {
        TempTree t;
        t.Write("first.bin", Pattern(size, 7));
        t.Write("second.bin", Pattern(size, 7));
        const Search search = RunSearch({t.Root()});
        const std::set<std::string> shown{search.counters.FileOneText, search.counters.FileTwoText};
        EXPECT_EQ(shown, (std::set<std::string>{"first.bin", "second.bin"})) << size << " bytes";
    }
}

TEST(ScanThread, AStopKeepsTheGroupsAlreadyFound)
{
    TempTree t;
    t.Write("pair1", "x");  // the smallest size: compared first
    t.Write("pair2", "x");
    for (int i = 0; i < 120; ++i)
        t.Write("big" + std::to_string(i), Pattern(1 << 20, 4));
    OperationState state;
    std::atomic<int> finished{0};
    ScanThread worker(state);
    worker.FileList = {t.Root()};
    worker.OnFinished = [&](ScanThread&) { ++finished; };
    worker.Start();
    while (state.Counters().FilesFound < 2 && finished == 0)
        std::this_thread::yield();
    state.CancelProcess = true;
    worker.WaitFor();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(state.ThreadWorking);
    std::map<int32_t, int> members;
    for (int32_t i = 0; i < worker.List().Count(); ++i)
        if (worker.List().GetData(i)->kind == kindDuplicate)
            ++members[worker.List().GetData(i)->gID];
    ASSERT_GE(worker.List().Count(), 2);
    EXPECT_EQ(worker.List().GetData(0)->gID, 0);
    EXPECT_EQ(worker.List().GetData(1)->gID, 0);
    int counted = 0;
    for (const auto& [gid, n] : members)
        counted += n;
    EXPECT_EQ(state.Counters().FilesFound, counted);
}

TEST(ScanThread, AFailureInsideTheWorkerStillEndsWithTheFinishNotification)
{
    TempTree t;
    t.Write("a", "same");
    t.Write("b", "same");
    OperationState state;
    int finished = 0;
    std::vector<Problem> problems;
    {
        ScanThread worker(state);
        worker.FileList = {t.Root()};
        worker.OnProgress = [](ScanThread&) { throw std::bad_alloc(); };
        worker.OnFinished = [&](ScanThread&) { ++finished; };
        worker.Start();
        worker.WaitFor();
        problems = worker.Problems().All();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(state.ThreadWorking);
    EXPECT_EQ(state.Counters().FilesFound, 2);
    // Not swallowed: the failure is a problem of the search.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].What, ProblemKind::SearchPhase);
    EXPECT_EQ(problems[0].Error, std::bad_alloc().what());
}

}  // namespace
}  // namespace zendrik
