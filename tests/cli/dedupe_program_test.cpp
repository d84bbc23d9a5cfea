// zendrik-cli --dedupe on trees and file systems the tests make: what it says, what it does to
// the files, and its exit status when it leaves a file as it was.

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/support/loop_mount.h"
#include "tests/support/temp_folder.h"
#include "tests/engine/temp_tree.h"

namespace zendrik::cli {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

// Uses lstat, so a symbolic link would show its own inode. After a failure the test goes on with a
// zeroed struct.
struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The search resumes one byte after each hit, so overlapping hits count too: "aa" is found twice
// in "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Sets the access time along with the modification time. A failed assertion here ends only this
// helper, not the test that called it.
void SetModified(const std::string& path, time_t when)
{
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(DedupeProgram, ADryRunSaysWhatItWouldDoAndTouchesNothing)
{
    const zendrik::test::TempTree t;
    const std::vector<std::string> files = {t.Write("a/one", "same bytes"), t.Write("b/odd\xFF", "same bytes"),
                                            t.Write("c/three", "same bytes")};
    std::map<std::string, struct stat> before;
    for (const std::string& file : files)
        before[file] = StatOf(file);

    // Both acts run on the same tree, which works only because a dry run leaves it as it was.
    for (const char* act : {"hardlink", "reflink"}) {
        SCOPED_TRACE(act);
        const auto r = RunCli({"--dedupe", act, "--dry-run", t.Root()});

        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(Count(r.out, "would keep "), 1U) << r.out;
        // Three equal files make one kept file and two copies; the act's first letter picks the
        // verb, "would link " or "would share ".
        EXPECT_EQ(Count(r.out, std::string("would ") + (act[0] == 'h' ? "link " : "share ")), 2U) << r.out;
        EXPECT_NE(r.out.find("b/odd\\xFF\n"), std::string::npos) << r.out;
        for (const std::string& file : files) {
            const struct stat now = StatOf(file);
            // A file replaced by a link would have a new inode, and a file linked to would have
            // more than one link. The change time also gives away an edit that put the other times
            // back, since utimensat cannot set it.
            EXPECT_EQ(now.st_ino, before[file].st_ino) << file;
            EXPECT_EQ(now.st_nlink, 1U) << file;
            EXPECT_EQ(now.st_ctim.tv_nsec, before[file].st_ctim.tv_nsec) << file;
        }
    }
}

TEST(DedupeProgram, HardLinksEveryCopyToTheFileTheKeepRuleNames)
{
    const zendrik::test::TempTree t;
    const std::string old = t.Write("a/old", "same bytes");
    const std::string newest = t.Write("long/folder/newest", "same bytes");
    const std::string middle = t.Write("b/middle", "same bytes");
    // The times are set once all files are written. The newest is neither the first nor the last
    // one written, so the order of writing cannot pass for the rule.
    SetModified(old, 1'000'000'000);
    SetModified(newest, 1'600'000'000);
    SetModified(middle, 1'300'000'000);

    const auto r = RunCli({"--dedupe", "hardlink", "--keep", "newest", t.Root()});

    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find("keep " + newest + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("link " + old + "\n"), std::string::npos) << r.out;
    // "same bytes" is 10 bytes long, and two copies go: 2 * 10 = 20.
    EXPECT_NE(r.out.find("2 files were replaced with hard links to their kept copies; 20 Byte freed.\n"),
              std::string::npos)
        << r.out;
    for (const std::string& file : {old, middle}) {
        EXPECT_EQ(StatOf(file).st_ino, StatOf(newest).st_ino) << file;
        // Hard links share one inode, so the replaced names now show the kept file's time and not
        // their own.
        EXPECT_EQ(StatOf(file).st_mtim.tv_sec, 1'600'000'000) << file;
    }
}

// Groups are acted on while the search still compares the others, by several threads; what is
// printed still follows the groups as a read-only run lists them, every group whole.
TEST(DedupeProgram, WhatItSaysFollowsTheGroupsInTheirOrder)
{
    const zendrik::test::TempTree t;
    // Each group has its own size, 100 to 139 bytes, so groups stay apart where the letters
    // repeat: g = 0 and g = 26 both use 'a', but with 100 and 126 bytes.
    for (int g = 0; g < 40; ++g)
        for (const char* copy : {"x", "y", "z"})
            t.Write(std::string(copy) + "/" + std::to_string(g), std::string(size_t(100 + g), char('a' + g % 26)));
    // Taken before anything is linked; both expected outputs below are built from this listing.
    const auto listed = RunCli({t.Root()});
    ASSERT_EQ(listed.exitStatus, 0) << listed.err;

    // The dry run comes first, because the real run replaces the copies that both need to find.
    for (const bool dryRun : {true, false}) {
        const std::string would = dryRun ? "would " : "";
        std::string expected;
        bool first = true;
        std::istringstream lines(listed.out);
        // An empty line ends a group, so the line after it is the next group's first and gets
        // "keep "; the others get "link ".
        for (std::string line; std::getline(lines, line); first = line.empty())
            if (!line.empty())
                expected += would + (first ? "keep " : "link ") + line + "\n";
        // 40 groups with 2 copies each give 80 files. The sizes 100 to 139 add up to 4780, twice
        // that is 9560 bytes, and 9560 / 1024 is 9.34.
        if (!dryRun)
            expected += "80 files were replaced with hard links to their kept copies; 9.34 KB freed.\n";

        std::vector<std::string> arguments{"--dedupe", "hardlink", t.Root()};
        if (dryRun)
            arguments.insert(arguments.begin() + 2, "--dry-run");
        const auto r = RunCli(arguments);

        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.out, expected) << (dryRun ? "dry run" : "run");
    }
}

// On XFS the copies come to share the kept file's storage; ext4 cannot, and says so.
TEST(DedupeProgram, SharesStorageWhereTheFileSystemCanAndExitsWithFourWhereItLeftAFile)
{
    const zendrik::test::TempFolder tmp;
    const std::string contents = zendrik::test::RandomBytes(1 << 20, 7);
    const std::pair<const char*, int> cases[] = {{"xfs", 0}, {"ext4", 4}};
    for (const auto& [type, exitStatus] : cases) {
        SCOPED_TRACE(type);
        const zendrik::test::LoopMount image(tmp / type, type, std::string(type) == "xfs" ? 300 : 16);
        // The skip leaves the whole test, so without an xfs image ext4 is not tried either.
        if (!image.mounted())
            GTEST_SKIP() << "no " << type << " image to test on: " << image.refusal();
        const std::vector<fs::path> files = {image.path() / "a", image.path() / "b", image.path() / "c"};
        // Each stream is a temporary that closes at the end of its statement, so the contents are
        // written out before the program starts.
        for (const fs::path& file : files)
            std::ofstream(file, std::ios::binary) << contents;

        const auto r = RunCli({"--dedupe", "reflink", image.path().native()});

        EXPECT_EQ(r.exitStatus, exitStatus) << r.out << r.err;
        EXPECT_EQ(Count(r.out, "keep "), 1U) << r.out;
        // The leading newline counts only lines that begin with the verb; the kept file's line
        // stands before them.
        EXPECT_EQ(Count(r.out, "\nshare "), exitStatus == 0 ? 2U : 0U) << r.out;
        EXPECT_EQ(Count(r.out, "left: The storage of this file was not shared"), exitStatus == 0 ? 0U : 2U) << r.out;
        // Holds for both outcomes: shared storage still leaves three separate files with one link
        // each, unlike a hard link.
        for (const fs::path& file : files) {
            EXPECT_EQ(zendrik::test::ReadFile(file), contents) << file;
            EXPECT_EQ(StatOf(file).st_nlink, 1U) << file;
        }
    }
}

}  // namespace
}  // namespace zendrik::cli
