// The real zendrik-cli on temporary trees: its output, its exit status, Ctrl-C.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/cli/cli_process.h"
#include "cli/result_writers.h"
#include "engine/search_run.h"
#include "tests/engine/temp_tree.h"

namespace zendrik::cli {
namespace {

using test::RunCli;
using zendrik::test::TempTree;

// A tree with two groups, one of them holding a name that is not UTF-8, and files that match
// nothing.
struct SampleTree {
    TempTree t;
    std::set<std::string> small, large;
    SampleTree()
    {
        small = {t.Write("x/same", "12345"), t.Write("y/bad\xFF\xFE", "12345"), t.Write("x/deep/er/third", "12345")};
        large = {t.Write("x/big", std::string(300000, 'b')), t.Write("y/big copy", std::string(300000, 'b'))};
        t.Write("x/other", "54321");
        t.Write("y/alone", "just one");
    }
    // What the engine gives in this process for the same search, written in `format`.
    std::string Expected(OutputFormat format) const
    {
        SearchPlan plan;
        plan.searchList = {t.Root()};
        OperationState state;
        const SearchOutcome outcome = RunSearch(plan, state);
        OutputBuffer out;
        WriteResults(format, outcome.groups, outcome.totals, out);
        return out.Held();
    }
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::vector<std::string>> FdupesGroups(const std::string& out)
{
    std::vector<std::vector<std::string>> groups(1);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            groups.emplace_back();
        else
            groups.back().push_back(line);
    }
    EXPECT_TRUE(groups.back().empty()) << "the last group is not ended by an empty line";
    groups.pop_back();
    return groups;
}

TEST(CliProgram, FdupesIsThePathBytesGroupedBySizeOrder)
{
    const SampleTree s;
    const auto r = RunCli({s.t.Root()});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");  // no progress when standard error is no terminal
    const auto groups = FdupesGroups(r.out);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(std::set<std::string>(groups[0].begin(), groups[0].end()), s.small);
    EXPECT_EQ(std::set<std::string>(groups[1].begin(), groups[1].end()), s.large);
    EXPECT_EQ(r.out, s.Expected(OutputFormat::Fdupes));  // files in the index's order
}

TEST(CliProgram, JsonAndTextFormats)
{
    const SampleTree s;
    for (const auto format : {OutputFormat::Json, OutputFormat::Text}) {
        const auto r = RunCli({"--format", format == OutputFormat::Json ? "json" : "text", s.t.Root()});
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.out, s.Expected(format));
    }
    const auto json = RunCli({"--format=json", s.t.Root()});
    EXPECT_NE(json.out.find("{\"path_bytes\": \""), std::string::npos);
    EXPECT_NE(json.out.find("{\"path\": \"" + s.t.Path("x/same") + "\"}"), std::string::npos);
    const auto text = RunCli({"--format", "text", s.t.Root()});
    EXPECT_NE(text.out.find("3 Files (5 Byte each), total group size: 15 Byte\n  "), std::string::npos);
    EXPECT_NE(text.out.find("All Files: 7  (585.96 KB), Duplicate Files: 5, Diskspace used: 585.95 KB\n"),
              std::string::npos);
}

TEST(CliProgram, BadUsageExitsWithTwoAndSaysWhy)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "zendrik-cli: no PATH given\n"},
        {{"--format", "xml", "/tmp"}, "zendrik-cli: unknown format \"xml\" (fdupes, json or text)\n"},
        {{"--bogus", "/tmp"}, "zendrik-cli: unknown option --bogus\n"},
    };
    for (const auto& [args, reason] : cases) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, reason + "usage: zendrik-cli [--format fdupes|json|text] [--protect PREFIX]... "
                                  "[--dedupe reflink|hardlink [--keep RULE] [--dry-run]] PATH...\n");
    }
}

TEST(CliProgram, AMissingPathIsSkippedAndExitsWithThree)
{
    const SampleTree s;
    const std::string missing = s.t.Path("not there\xFF");
    const auto r = RunCli({missing, s.t.Root()});
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.out, s.Expected(OutputFormat::Fdupes));
    EXPECT_EQ(r.err, "zendrik-cli: " + s.t.Path("not there\\xFF") + ": No such file or directory, skipped\n");
}

TEST(CliProgram, EveryPathMissingExitsWithThree)
{
    TempTree t;
    const auto r = RunCli({t.Path("gone"), t.Path("also gone/")});
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zendrik-cli: " + t.Path("gone") + ": No such file or directory, skipped\n" +
                         "zendrik-cli: " + t.Path("also gone/") + ": No such file or directory, skipped\n");
}

TEST(CliProgram, OutputThatCannotBeWrittenExitsWithOne)
{
    const SampleTree s;
    const test::UniqueFd full(open("/dev/full", O_WRONLY | O_CLOEXEC));
    const test::UniqueFd err(open(s.t.Path("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_GE(full.Get(), 0);
    EXPECT_EQ(test::WaitExit(test::StartCli({s.t.Path("x"), s.t.Path("y")}, full.Get(), err.Get())), 1);
    EXPECT_EQ(Contents(s.t.Path("err")), "zendrik-cli: cannot write the results: No space left on device\n");
}

// What cannot be read is named on standard error, one line each with the odd bytes escaped,
// and the exit status says the groups may lack files.
TEST(CliProgram, WhatCannotBeReadIsNamedAndExitsWithFour)
{
    TempTree t;
    t.Write("pair1", "12345");
    t.Write("pair2", "12345");
    t.Write("secret\x1B", "12345");
    t.Write("closed/inside", "12345");
    ASSERT_EQ(chmod(t.Root().c_str(), 0755), 0);
    ASSERT_EQ(chmod(t.Path("secret\x1B").c_str(), 0), 0);
    ASSERT_EQ(chmod(t.Path("closed").c_str(), 0), 0);
    const auto r = RunCli({t.Root()}, true);
    if (r.exitStatus == -1)
        GTEST_SKIP() << "cannot run as a user without rights here";
    EXPECT_EQ(r.exitStatus, 4);
    const auto groups = FdupesGroups(r.out);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::set<std::string>(groups[0].begin(), groups[0].end()),
              (std::set<std::string>{t.Path("pair1"), t.Path("pair2")}));
    std::set<std::string> lines;
    std::istringstream err(r.err);
    for (std::string line; std::getline(err, line);)
        lines.insert(line);
    EXPECT_EQ(lines,
              (std::set<std::string>{"zendrik-cli: " + t.Path("closed/") + ": cannot list folder: Permission denied",
                                     "zendrik-cli: " + t.Path("secret\\x1B") + ": cannot open: Permission denied"}));
}

// The text format is for people at a terminal: a name cannot recolour it. fdupes keeps the
// bytes for the programs that read it.
TEST(CliProgram, OnlyTheTextFormatEscapesControlBytes)
{
    TempTree t;
    const std::string name = "ctl\x1B[31mred";
    t.Write(name, "same");
    t.Write("plain", "same");
    const std::pair<const char*, std::string> cases[] = {
        {"text", "  " + t.Path("ctl\\x1B[31mred") + "\n"},
        {"fdupes", t.Path(name) + "\n"},
    };
    for (const auto& [format, line] : cases) {
        const auto r = RunCli({"--format", format, t.Root()});
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_NE(r.out.find(line), std::string::npos) << format << ": " << r.out;
        EXPECT_EQ(r.out.find('\x1B') == std::string::npos, std::string(format) == "text") << format;
    }
}

TEST(CliProgram, ProtectedPrefixesKeepTheWalkOutAndDropChosenPaths)
{
    const SampleTree s;
    const std::set<std::string> pairInX{s.t.Path("x/same"), s.t.Path("x/deep/er/third")};
    // The walk stays out of y/ (the prefix test ignores case): x/ is left with one pair.
    auto r = RunCli({"--protect", s.t.Path("Y"), s.t.Root()});
    EXPECT_EQ(r.exitStatus, 0);
    auto groups = FdupesGroups(r.out);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::set<std::string>(groups[0].begin(), groups[0].end()), pairInX);

    // A chosen path that starts with a protected prefix is not searched at all.
    r = RunCli({"--protect=" + s.t.Path("y"), s.t.Path("Y/"), s.t.Path("x")});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "zendrik-cli: " + s.t.Path("Y/") + ": protected, left out\n");
    groups = FdupesGroups(r.out);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::set<std::string>(groups[0].begin(), groups[0].end()), pairInX);

    // Nothing left to search is a usage error, as the window refuses to start.
    r = RunCli({"--protect", s.t.Root(), s.t.Path("x")});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find("No Files selected."), std::string::npos);
}

TEST(CliProgram, AProtectedFolderLeavesItsSiblingsOfSimilarNameToTheSearch)
{
    TempTree t;
    t.Write("dev/a", "same");
    t.Write("dev/b", "same");
    const std::string pair[] = {t.Write("devel/a", "twin"), t.Write("devel/sub/b", "twin")};
    const auto r = RunCli({"--protect", t.Path("dev"), t.Root()});
    EXPECT_EQ(r.exitStatus, 0);
    const auto groups = FdupesGroups(r.out);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::set<std::string>(groups[0].begin(), groups[0].end()), std::set<std::string>(pair, pair + 2));
}

TEST(CliProgram, VersionAndHelp)
{
    EXPECT_EQ(RunCli({"--version"}).out, "zendrik-cli " ZENDRIK_VERSION "\n");
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out.rfind("usage: zendrik-cli", 0), 0u);
}

}  // namespace
}  // namespace zendrik::cli

namespace zendrik::cli {
namespace {

int OpenTerminalSide(int master)
{
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return -1;
    return open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

// A terminal for the program's standard error, so that it shows its progress line.
struct PseudoTerminal {
    test::UniqueFd master{posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)};
    test::UniqueFd slave{OpenTerminalSide(master.Get())};
};

// Reads from both descriptors until `out` ends, collecting each; gives up after the bound.
void Drain(int out, std::string& outText, int term, std::string& termText, const std::string& until = {})
{
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char buffer[65536];
    while (std::chrono::steady_clock::now() < bound) {
        if (!until.empty() && termText.find(until) != std::string::npos)
            return;
        pollfd fds[2] = {{until.empty() ? out : -1, POLLIN, 0}, {term, POLLIN, 0}};
        if (poll(fds, 2, 100) <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            const ssize_t n = read(term, buffer, sizeof buffer);
            if (n > 0)
                termText.append(buffer, size_t(n));
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0)
                return;
            outText.append(buffer, size_t(n));
        }
    }
    ADD_FAILURE() << "zendrik-cli did not get that far in time";
}

// Ctrl-C while the search runs: it stops, prints the groups found so far, exits with 130.
// The stop is sure to come while the program runs: its standard output is a pipe that is
// only read after the signal, and a complete result would not fit into it.
TEST(CliProgram, CtrlCPrintsTheGroupsFoundSoFarAndExitsWith130)
{
#if defined(__SANITIZE_THREAD__)
    // The thread checker takes every signal first and hands it on to the program's handler at a
    // point of its own choosing; now and then it never does, and the search runs to its end.
    GTEST_SKIP() << "under the thread checker a Ctrl-C now and then never reaches the program's handler";
#endif
    TempTree t;
    const std::string longName(60, 'n');
    for (int folder = 0; folder < 40; ++folder)
        for (int i = 0; i < 50; ++i)
            t.Write("f" + std::to_string(folder) + "/" + longName + std::to_string(i), "content " + std::to_string(i));
    PseudoTerminal terminal;
    ASSERT_GE(terminal.slave.Get(), 0);
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    test::UniqueFd outRead(pipeFds[0]), outWrite(pipeFds[1]);

    const pid_t pid = test::StartCli({t.Root()}, outWrite.Get(), terminal.slave.Get());
    outWrite.Reset();
    terminal.slave.Reset();
    std::string out, progress;
    Drain(outRead.Get(), out, terminal.master.Get(), progress, "Files...");  // the progress line is up
    ASSERT_EQ(kill(pid, SIGINT), 0);
    Drain(outRead.Get(), out, terminal.master.Get(), progress);
    EXPECT_EQ(test::WaitExit(pid), 130);

    EXPECT_NE(progress.find("Indexing Files..."), std::string::npos);
    EXPECT_NE(progress.find("\rProcess Finished.  "), std::string::npos);  // a stopped search ends like any other
    // Well formed: whole groups of at least two files, each of identical contents.
    for (const auto& group : FdupesGroups(out)) {
        ASSERT_GE(group.size(), 2u);
        for (const auto& path : group) {
            EXPECT_EQ(path.rfind(t.Root(), 0), 0u) << path;
            EXPECT_EQ(Contents(path), Contents(group.front())) << path;
        }
    }
}

}  // namespace
}  // namespace zendrik::cli
