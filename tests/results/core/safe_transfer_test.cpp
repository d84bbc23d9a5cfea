// Copying and moving recorded files without replacing anything and without losing the source,
// on one file system and across two: a faithful copy (content, mode, times, extended
// attributes, ACL), free names, and a source that changes or moves away during the copy.

#include "results/core/safe_transfer.h"

#include "tests/results/core/recorded_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmpfs_mount.h"
#include "results/core/transfer_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// A failed stat marks the test as failed but does not end it: the caller then gets the zeroed
// struct and compares against zeros.
struct stat StatOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

// A file with an odd name, its own mode and an old modification time.
fs::path OldFile(const test::TempFolder& tmp, const fs::path& name, const std::string& contents)
{
    // The order matters: writing sets the modification time, so the old times go on last. The 500
    // nanoseconds belong to the modification time, the second entry; a copy that kept only whole
    // seconds or microseconds would come out with 0 there.
    const fs::path path = tmp.write(name, contents);
    EXPECT_EQ(chmod(path.c_str(), 0640), 0);
    const timespec times[2] = {{1000000000, 0}, {1000000000, 500}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
}

// Takes the facts as a struct rather than a path, because after a move the source is no longer
// there to ask. The mask 07777 keeps the permission bits with setuid, setgid and sticky, and drops
// the file type. The access time is left out, since reading the source for the copy may change it.
void ExpectSameFacts(const struct stat& before, const fs::path& copy)
{
    const struct stat after = StatOf(copy);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

std::string Folder(const fs::path& folder)
{
    return folder.native() + "/";
}

// Records and opens the source right before the transfer, so the record fits the file as it is at
// the call. Tests that change something between these steps and the transfer make the three calls
// themselves.
TransferOutcome Transfer(TransferKind kind, const fs::path& source, const fs::path& destinationFolder)
{
    const FileData record = test::RecordOf(source);
    return TransferRecordedFile(kind, OpenRecordedFile(record), record, Folder(destinationFolder));
}

// Sets the transfer's test seam for the life of the holder.
class SeamAction {
public:
    // The seam is one shared variable, and the destructor clears it instead of putting an earlier
    // action back, so two holders must not overlap. Copying is deleted because the end of a copy
    // would clear the seam while the first holder still counts on it.
    explicit SeamAction(std::function<void(TransferMoment, const std::string&)> action)
    {
        TransferSeamForTests = std::move(action);
    }
    ~SeamAction() { TransferSeamForTests = nullptr; }
    SeamAction(const SeamAction&) = delete;
    SeamAction& operator=(const SeamAction&) = delete;
};

TEST(SafeTransfer, CopiesAndMovesByTheNamesBytesAndNeverReplace)
{
    const test::TempFolder tmp;
    const std::string contents(3 << 20, 'z');
    // The byte 0xFF occurs in no valid UTF-8 text, so the name arrives intact only if it is
    // handled as bytes all the way.
    const fs::path source = OldFile(tmp, "from/odd\xFF name", contents);
    const struct stat facts = StatOf(source);
    tmp.write("to/odd\xFF name", "keep me");

    const TransferOutcome copied = Transfer(TransferKind::Copy, source, tmp / "to");
    ASSERT_FALSE(copied.error) << copied.error.message();
    // The plain name is taken by "keep me", and without an extension the counter goes at the very
    // end. The copy takes (1), so the move below gets (2).
    EXPECT_EQ(copied.destination, (tmp / "to/odd\xFF name (1)").native());
    EXPECT_EQ(test::ReadFile(copied.destination), contents);
    ExpectSameFacts(facts, copied.destination);

    const TransferOutcome moved = Transfer(TransferKind::Move, source, tmp / "to");
    ASSERT_FALSE(moved.error) << moved.error.message();
    EXPECT_EQ(moved.destination, (tmp / "to/odd\xFF name (2)").native());
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(test::ReadFile(moved.destination), contents);
    ExpectSameFacts(facts, moved.destination);
    EXPECT_EQ(test::ReadFile(tmp / "to/odd\xFF name"), "keep me");

    // A missing destination folder is an error and is not created on the way; the empty
    // destination tells the caller that nothing arrived.
    const TransferOutcome nowhere = Transfer(TransferKind::Copy, moved.destination, tmp / "no folder");
    EXPECT_EQ(nowhere.error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(nowhere.destination.empty());
    EXPECT_FALSE(fs::exists(tmp / "no folder"));
}

TEST(SafeTransfer, ADestinationFolderReachedThroughALinkIsRefused)
{
    const test::TempFolder tmp;
    const fs::path source = tmp.write("a.txt", "mine");
    fs::create_directory(tmp / "real");
    fs::create_directory_symlink(tmp / "real", tmp / "to");
    const TransferOutcome outcome = Transfer(TransferKind::Copy, source, tmp / "to");
    EXPECT_TRUE(outcome.error);
    // Looks into the folder behind the link: an error alone would not show that nothing was
    // written through it.
    EXPECT_TRUE(fs::is_empty(tmp / "real"));
}

TEST(SafeTransfer, ANameTakenMeanwhileIsPassedOver)
{
    const test::TempFolder tmp;
    const fs::path source = tmp.write("a.txt", "mine");
    fs::create_directory(tmp / "to");
    // Someone else creates the chosen name just before the file arrives, twice.
    int raced = 0;
    // The moment is tested first, so other moments do not use up the count. The action holds
    // references to raced and tmp; it is declared after both and therefore cleared before they go.
    const SeamAction racing([&](TransferMoment moment, const std::string& name) {
        if (moment == TransferMoment::NameChosen && raced++ < 2)
            std::ofstream(tmp / "to" / name) << "theirs";
    });
    // The copy loses a.txt and a (1).txt to the other writer and lands on a (2).txt. With the
    // count reset, the move finds these three taken, loses a (3).txt and a (4).txt, and lands on a
    // (5).txt.
    for (const TransferKind kind : {TransferKind::Copy, TransferKind::Move}) {
        raced = 0;
        const auto outcome = Transfer(kind, source, tmp / "to");
        ASSERT_FALSE(outcome.error) << outcome.error.message();
        EXPECT_EQ(test::ReadFile(outcome.destination), "mine");
    }
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a.txt"), "theirs");
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (1).txt"), "theirs");
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (2).txt"), "mine") << "the copy";
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (3).txt"), "theirs");
    EXPECT_EQ(test::ReadFile(tmp / "to" / "a (5).txt"), "mine") << "the move";
    EXPECT_FALSE(fs::exists(source));
}

// An access ACL as the kernel keeps it: the owner rw, user 4242 r, the group r, mask r, others
// nothing.
std::string AccessAcl()
{
    // Two 16-bit fields and one 32-bit field leave no padding, so the array can be appended as raw
    // bytes: 4 for the version and 5 times 8 for the entries, 44 in all.
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    constexpr uint32_t kNoId = 0xFFFFFFFF;
    // Owner 6, mask 4 and others 0 agree with the mode 0640 that OldFile sets. Entries that name
    // no particular user carry kNoId.
    const Entry entries[] = {{0x01, 6, kNoId}, {0x02, 4, 4242}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}};
    const uint32_t version = 2;
    std::string blob(reinterpret_cast<const char*>(&version), sizeof version);
    blob.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return blob;
}

// An empty result stands for a missing attribute, an empty one, or one longer than 256 bytes, for
// which getxattr fails. The string is built with its length because an ACL contains zero bytes.
std::string AttributeOf(const fs::path& file, const char* name)
{
    std::array<char, 256> value{};
    const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
    return size < 0 ? std::string() : std::string(value.data(), size_t(size));
}

TEST(SafeTransfer, ACopyKeepsExtendedAttributesAndTheAcl)
{
    const test::TempFolder tmp;
    const fs::path source = OldFile(tmp, "from/a.txt", "with attributes");
    // The length 6 leaves out the terminating zero, so the value reads back as exactly "camera".
    if (setxattr(source.c_str(), "user.origin", "camera", 6, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes: " << std::strerror(errno);
    const std::string acl = AccessAcl();
    if (setxattr(source.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACL: " << std::strerror(errno);
    // Taken after the ACL is set, because an access ACL also determines the permission bits that
    // stat reports.
    const struct stat facts = StatOf(source);
    fs::create_directory(tmp / "to");

    const TransferOutcome outcome = Transfer(TransferKind::Copy, source, tmp / "to");

    ASSERT_FALSE(outcome.error) << outcome.error.message();
    EXPECT_EQ(AttributeOf(outcome.destination, "user.origin"), "camera");
    EXPECT_EQ(AttributeOf(outcome.destination, "system.posix_acl_access"), acl);
    ExpectSameFacts(facts, outcome.destination);
}

// A write of the same size that hits the source while it is copied, its times put back.
SeamAction RewriteSourceWhenCopied(const fs::path& source)
{
    // The path is captured by value, as the action runs after this function has returned. The size
    // is read at that moment, so the new content is as long as the old. With the times put back, a
    // check of size and modification time alone would find nothing changed.
    return SeamAction([source](TransferMoment moment, const std::string&) {
        if (moment == TransferMoment::CopyDone)
            test::RewriteKeepingTimes(source, std::string(fs::file_size(source), 'w'));
    });
}

TEST(SafeTransfer, ASourceWrittenDuringTheCopyGivesNoCopy)
{
    const test::TempFolder tmp;
    const fs::path source = tmp.write("a.txt", std::string(64 << 10, 'a'));
    fs::create_directory(tmp / "to");
    const FileData record = test::RecordOf(source);
    // The source is recorded and opened before the rewrite, so the transfer starts from facts that
    // hold and can only notice the change after copying.
    const FolderFile opened = OpenRecordedFile(record);
    const SeamAction rewrite = RewriteSourceWhenCopied(source);

    const TransferOutcome outcome = TransferRecordedFile(TransferKind::Copy, opened, record, Folder(tmp / "to"));

    // The copy was already complete when the write came, so the empty folder shows that it was
    // taken away again. The source keeps what the other writer put there.
    EXPECT_EQ(outcome.error.value(), ESTALE);
    EXPECT_TRUE(fs::is_empty(tmp / "to"));
    EXPECT_EQ(test::ReadFile(source), std::string(64 << 10, 'w'));
}

// A second file system inside the temporary folder: small enough to fill.
struct AcrossFileSystems : ::testing::Test {
    void SetUp() override
    {
        // A skip here also keeps the test body from running, so the tests below can rely on a
        // mounted second file system.
        if (!other.mounted())
            GTEST_SKIP() << other.refusal() << " (moves across file systems are not tested here)";
    }
    // The order of these two members counts: the mount point lies inside tmp, and members are
    // destroyed in reverse, so the mount goes before the folder that holds it.
    test::TempFolder tmp;
    test::TmpfsMount other{tmp / "other", 1 << 20};
};

TEST_F(AcrossFileSystems, AMoveCopiesCompletelyBeforeTheSourceGoes)
{
    const std::string contents(256 << 10, 'm');
    const fs::path source = OldFile(tmp, "odd\xFF.bin", contents);
    const struct stat facts = StatOf(source);
    const auto outcome = Transfer(TransferKind::Move, source, other.path());
    ASSERT_FALSE(outcome.error) << outcome.error.message();
    EXPECT_EQ(outcome.destination, (other.path() / "odd\xFF.bin").native());
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(test::ReadFile(outcome.destination), contents);
    ExpectSameFacts(facts, outcome.destination);
    // Differing device numbers prove that the move crossed file systems, where a rename cannot
    // work and the content has to be copied.
    EXPECT_NE(StatOf(outcome.destination).st_dev, StatOf(tmp.path()).st_dev);
}

TEST_F(AcrossFileSystems, AFailedMoveLeavesTheSourceAndNoHalfCopy)
{
    const std::string contents(2 << 20, 'f');  // more than the other file system holds
    const fs::path source = tmp.write("big", contents);
    // The source holds 2 MiB and the mount 1 MiB, so both kinds run out of space midway. The
    // folder must be empty after each round, or the second would start with a partly filled file
    // system.
    for (const TransferKind kind : {TransferKind::Move, TransferKind::Copy}) {
        EXPECT_EQ(Transfer(kind, source, other.path()).error, std::errc::no_space_on_device);
        EXPECT_EQ(test::ReadFile(source), contents);
        EXPECT_TRUE(fs::is_empty(other.path()));
    }
}

TEST_F(AcrossFileSystems, ASourceWrittenDuringTheMoveStaysAndNoCopyIsLeft)
{
    const fs::path source = tmp.write("a.txt", std::string(64 << 10, 'a'));
    const FileData record = test::RecordOf(source);
    const FolderFile opened = OpenRecordedFile(record);
    const SeamAction rewrite = RewriteSourceWhenCopied(source);

    // Here the stale source must stop two things: the copy must not remain, and the move must not
    // delete a file whose new content was never copied.
    const TransferOutcome outcome = TransferRecordedFile(TransferKind::Move, opened, record, Folder(other.path()));

    EXPECT_EQ(outcome.error.value(), ESTALE);
    EXPECT_TRUE(fs::is_empty(other.path()));
    EXPECT_EQ(test::ReadFile(source), std::string(64 << 10, 'w'));
}

// The source's folder swapped for a link to a folder holding a file alike in every way it
// shows, after the copy and before the source goes: the move ends in the folder it opened, and
// the other file stays.
TEST_F(AcrossFileSystems, AFolderSwappedBeforeTheSourceGoesLeadsToNoOtherFile)
{
    const fs::path source = tmp.write("data/a.txt", "mine");
    const FileData record = test::RecordOf(source);
    // Opened before the swap, so the transfer already holds the real folder when the path data/
    // starts to lead to the decoy.
    const FolderFile opened = OpenRecordedFile(record);
    const fs::path decoy = tmp.write("decoy/a.txt", "mine");
    fs::path aside;
    const SeamAction swap([&](TransferMoment moment, const std::string&) {
        if (moment == TransferMoment::CopyDone)
            aside = test::SwapFolderForLink(tmp / "data", tmp / "decoy");
    });

    const TransferOutcome outcome = TransferRecordedFile(TransferKind::Move, opened, record, Folder(other.path()));

    ASSERT_FALSE(outcome.error) << outcome.error.message();
    EXPECT_EQ(test::ReadFile(outcome.destination), "mine");
    // The source is gone from the folder that was set aside. Deleting by path would have gone
    // through the link, removed the decoy and left this file in place.
    EXPECT_FALSE(fs::exists(aside / "a.txt"));
    EXPECT_EQ(test::ReadFile(decoy), "mine");
}

}  // namespace
}  // namespace zendrik::results
