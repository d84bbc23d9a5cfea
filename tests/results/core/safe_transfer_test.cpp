// Copying and moving files without replacing anything and without losing the source, on one
// file system and across two.

#include "safe_transfer.h"

#include "temp_folder.h"
#include "tmpfs_mount.h"
#include "vault_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// The word struct is needed because stat is also the name of the function. The helper returns a
// value, so it cannot use ASSERT; a failed call is recorded and the test goes on with the
// structure that was zeroed at the start.
struct stat StatOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

// A file with an odd name, its own mode and an old modification time.
fs::path OldFile(const test::TempFolder& tmp, const fs::path& name, const std::string& contents)
{
    const fs::path path = tmp.write(name, contents);
    EXPECT_EQ(chmod(path.c_str(), 0640), 0);
    // The first entry is the access time, the second the modification time. Its 500 nanoseconds
    // reveal a copy that keeps whole seconds only. The times are set after the contents are
    // written, since writing would renew them.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 500}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
}

// The mask 07777 compares the permission, setuid, setgid and sticky bits and leaves out the file
// type. The access time is not compared, because reading a file may change it.
void ExpectSameFacts(const struct stat& before, const fs::path& copy)
{
    const struct stat after = StatOf(copy);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(SafeTransfer, CopiesAndMovesByTheNamesBytesAndNeverReplace)
{
    const test::TempFolder tmp;
    const std::string contents(3 << 20, 'z');
    const fs::path source = OldFile(tmp, "odd\xFF name", contents);
    // Taken before any transfer, because after the move the source can no longer be asked.
    const struct stat facts = StatOf(source);
    const fs::path taken = tmp.write("taken", "keep me");

    // Both functions return an error code, and an empty one means success; that is why the
    // successful calls below are checked with ASSERT_FALSE.
    EXPECT_EQ(CopyFileExclusive(source, taken), std::errc::file_exists);
    EXPECT_EQ(MoveFileNoReplace(source, taken), std::errc::file_exists);
    EXPECT_EQ(test::ReadFile(taken), "keep me");

    ASSERT_FALSE(CopyFileExclusive(source, tmp / "copy\xFE"));
    EXPECT_EQ(test::ReadFile(tmp / "copy\xFE"), contents);
    ExpectSameFacts(facts, tmp / "copy\xFE");

    // The move comes after the copy because it uses up the source; the last copy therefore reads
    // from the moved file.
    ASSERT_FALSE(MoveFileNoReplace(source, tmp / "moved\xFE"));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(test::ReadFile(tmp / "moved\xFE"), contents);
    ExpectSameFacts(facts, tmp / "moved\xFE");

    EXPECT_EQ(CopyFileExclusive(tmp / "moved\xFE", tmp / "no folder" / "x"), std::errc::no_such_file_or_directory);
    // A missing target folder is reported, not created.
    EXPECT_FALSE(fs::exists(tmp / "no folder"));
}

TEST(SafeTransfer, ANameTakenMeanwhileIsPassedOver)
{
    const test::TempFolder tmp;
    const fs::path source = tmp.write("a.txt", "mine");
    fs::create_directory(tmp / "to");
    // Someone else creates the chosen name just before the file arrives, twice.
    int raced = 0;
    // Picks a free name and, on its first two calls, creates that file itself, so the transfer
    // finds it taken and must ask again. The copy loses a.txt and a (1).txt and lands on a
    // (2).txt. The move then loses a (3).txt and a (4).txt and lands on a (5).txt.
    const auto racingChooser = [&](const std::string& wanted) {
        const std::string name = FileInVault(wanted);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its name is returned.
        if (raced++ < 2)
            std::ofstream(name) << "theirs";
        return name;
    };
    // Copy has to run first, since Move removes the source that both share.
    for (const TransferKind kind : {TransferKind::Copy, TransferKind::Move}) {
        raced = 0;
        const auto outcome = TransferFile(kind, source, (tmp / "to" / "a.txt").native(), racingChooser);
        ASSERT_FALSE(outcome.error) << outcome.error.message();
        EXPECT_EQ(test::ReadFile(outcome.destination), "mine");
        EXPECT_EQ(test::ReadFile(tmp / "to" / "a.txt"), "theirs");
    }
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (1).txt"), "theirs");
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (2).txt"), "mine") << "the copy";
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (3).txt"), "theirs");
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (5).txt"), "mine") << "the move";
    EXPECT_FALSE(fs::exists(source));
}

// A second file system inside the temporary folder: small enough to fill.
struct AcrossFileSystems : ::testing::Test {
    // Mounting can be refused, for instance without the needed rights. Skipping in SetUp keeps the
    // test body from running at all.
    void SetUp() override
    {
        if (!other.mounted())
            GTEST_SKIP() << other.refusal() << " (moves across file systems are not tested here)";
    }
    test::TempFolder tmp;
    // Declared after tmp because it lies inside that folder: members are built in order and
    // destroyed in reverse, so the mount is dealt with before the folder goes.
    test::TmpfsMount other{tmp / "other", 1 << 20};
};

TEST_F(AcrossFileSystems, AMoveCopiesCompletelyBeforeTheSourceGoes)
{
    const std::string contents(256 << 10, 'm');
    const fs::path source = OldFile(tmp, "odd\xFF.bin", contents);
    const struct stat facts = StatOf(source);
    const auto outcome = TransferFile(TransferKind::Move, source, (other.path() / "odd\xFF.bin").native());
    ASSERT_FALSE(outcome.error) << outcome.error.message();
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(test::ReadFile(outcome.destination), contents);
    ExpectSameFacts(facts, outcome.destination);
    // Different device numbers prove that the file crossed file systems, where a plain rename
    // cannot work.
    EXPECT_NE(StatOf(outcome.destination).st_dev, StatOf(tmp.path()).st_dev);
}

TEST_F(AcrossFileSystems, AFailedMoveLeavesTheSourceAndNoHalfCopy)
{
    const std::string contents(2 << 20, 'f');  // more than the other file system holds
    const fs::path source = tmp.write("big", contents);
    EXPECT_EQ(MoveFileNoReplace(source, other.path() / "big"), std::errc::no_space_on_device);
    EXPECT_EQ(test::ReadFile(source), contents);
    // This also matters for the next call: a leftover named big would make the copy fail with
    // file_exists instead of no_space_on_device.
    EXPECT_FALSE(fs::exists(other.path() / "big"));
    EXPECT_EQ(CopyFileExclusive(source, other.path() / "big"), std::errc::no_space_on_device);
    // Checks the whole folder, so a partial file under another name would be noticed too.
    EXPECT_TRUE(fs::is_empty(other.path()));
}

}  // namespace
}  // namespace zendrik::results
