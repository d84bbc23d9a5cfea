// Sharing storage and hard links on real file systems, each an image the test makes and mounts:
// every path stays and keeps its bytes, the space comes back, and a file or kept copy changed
// after the search, a file system without the call and a second mount are left alone.

#include "results/core/file_deeds.h"
#include "results/core/plan_run.h"
#include "tests/results/core/recorded_file.h"

#include "tests/engine/child_process.h"
#include "tests/support/loop_mount.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmpfs_mount.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFileBytes = 4 << 20;

struct stat StatOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The files of groups in a folder, the first file of each group kept, the others checked.
struct Groups {
    explicit Groups(fs::path folder) : folder(std::move(folder)) {}

    GroupNode& Add(const std::vector<std::string>& names, const std::string& contents)
    {
        GroupNode& group = tree.AddGroup(std::make_unique<FileData>());
        for (const std::string& name : names) {
            const fs::path file = folder / name;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << contents;
            ResultNode& node = tree.AddFile(group, std::make_unique<FileData>(test::RecordOf(file)));
            node.checked = &name != &names.front();
            files[name] = &node;
            list.push_back(&node);
        }
        return group;
    }

    std::vector<std::string> Done(const PlanOutcome& outcome) const
    {
        std::vector<std::string> names;
        for (const ResultNode* node : outcome.done)
            names.push_back(fs::path(node->record->FullPath()).lexically_relative(folder).native());
        return names;
    }

    fs::path folder;
    ResultTree tree;
    std::map<std::string, ResultNode*> files;
    PNodeArray list;
};

// The plan, then `meanwhile`, then the run.
PlanOutcome Join(FileAct act, const PNodeArray& list, FreedSpace& freed, const std::function<void()>& meanwhile = {})
{
    const FilePlan plan = PlanFileAct(list, act, true, "/nonexistent/Trash");
    if (meanwhile)
        meanwhile();
    return CarryOutPlan(plan, JoinDeed(act, freed), [](size_t) { return true; });
}

struct JoinCase {
    const char* fileSystem;
    FileAct act;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.fileSystem << (c.act == FileAct::ShareStorage ? " share" : " hard link");
}

class KeptCopyJoin : public testing::TestWithParam<JoinCase> {
protected:
    void SetUp() override
    {
        const std::string type = GetParam().fileSystem;
        mount_.emplace(tmp / "fs", type, type == "xfs" ? 300 : 256);
        if (!mount_->mounted())
            GTEST_SKIP() << "no " << type << " image to test on: " << mount_->refusal();
    }

    FileAct act() const { return GetParam().act; }
    fs::path root() const { return mount_->path(); }

    test::TempFolder tmp;
    std::optional<test::LoopMount> mount_;  // unmounted before the folder goes
};

TEST_P(KeptCopyJoin, EveryPathStaysWithItsBytesAndTheSpaceComesBack)
{
    const std::string contents = test::RandomBytes(kFileBytes, 1);
    Groups groups(root());
    groups.Add({"data/k", "data/f1", "other/odd\xFF.bin"}, contents);
    const fs::path f1 = root() / "data/f1";
    ASSERT_EQ(chmod(f1.c_str(), 0640), 0);
    ASSERT_EQ(setxattr(f1.c_str(), "user.note", "mine", 4, 0), 0);
    groups.files["data/f1"]->record = std::make_unique<FileData>(test::RecordOf(f1));
    const struct stat before = StatOf(f1);
    const struct stat kept = StatOf(root() / "data/k");

    FreedSpace freed;
    const PlanOutcome outcome = Join(act(), groups.list, freed);

    EXPECT_TRUE(outcome.rows.empty()) << outcome.rows.front();
    EXPECT_EQ(groups.Done(outcome), (std::vector<std::string>{"data/f1", "other/odd\xFF.bin"}));
    for (const char* name : {"data/k", "data/f1", "other/odd\xFF.bin"})
        EXPECT_EQ(test::ReadFile(root() / name), contents) << name;
    const struct stat after = StatOf(f1);
    if (act() == FileAct::ShareStorage) {
        // The file is still its own: only its blocks are the kept copy's.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        char note[8] = {};
        EXPECT_EQ(getxattr(f1.c_str(), "user.note", note, sizeof note), 4);
        EXPECT_STREQ(note, "mine");
        EXPECT_NEAR(double(freed.Bytes()), 2.0 * kFileBytes, 0.05 * kFileBytes);

        // Shared once, a second run finds nothing more to free and counts the files as done.
        FreedSpace again;
        groups.files["data/f1"]->record = std::make_unique<FileData>(test::RecordOf(f1));
        const PlanOutcome second = Join(act(), groups.list, again);
        EXPECT_EQ(second.done.size(), 2U);
        EXPECT_TRUE(second.rows.empty());
        EXPECT_NEAR(double(again.Bytes()), 0.0, 0.05 * kFileBytes);
    } else {
        // The name leads to the kept copy, with its owner, mode and times.
        EXPECT_EQ(after.st_ino, kept.st_ino);
        EXPECT_EQ(after.st_nlink, 3U);
        EXPECT_EQ(after.st_mode, kept.st_mode);
        EXPECT_EQ(freed.Bytes(), int64_t(2 * kFileBytes));
        for (const fs::path& folder : {root() / "data", root() / "other"})
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                      folder == root() / "data" ? 2 : 1)
                << "no temporary name stays behind in " << folder;
    }
}

TEST_P(KeptCopyJoin, AFileOrAKeptCopyChangedAfterTheSearchIsLeftAlone)
{
    const std::string contents = test::RandomBytes(kFileBytes, 2);
    std::string changed = contents;
    changed[kFileBytes / 2] ^= 1;
    Groups groups(root());
    groups.Add({"a/k", "a/f1", "a/f2"}, contents);
    groups.Add({"b/k", "b/f1"}, contents);

    // Once the plan is made: a's f1 is rewritten with its times put back; b's kept copy likewise.
    FreedSpace freed;
    const PlanOutcome outcome = Join(act(), groups.list, freed, [&] {
        test::RewriteKeepingTimes(root() / "a/f1", changed);
        test::RewriteKeepingTimes(root() / "b/k", changed);
    });

    EXPECT_EQ(groups.Done(outcome), std::vector<std::string>{"a/f2"});
    ASSERT_EQ(outcome.rows.size(), 2U);
    EXPECT_EQ(outcome.rows[0].rfind("The file has changed since the search", 0), 0U) << outcome.rows[0];
    EXPECT_EQ(outcome.rows[1].rfind("The copy kept of this group has changed since", 0), 0U) << outcome.rows[1];
    EXPECT_EQ(test::ReadFile(root() / "a/f1"), changed);
    EXPECT_EQ(test::ReadFile(root() / "b/f1"), contents);
    EXPECT_EQ(StatOf(root() / "b/f1").st_nlink, 1U);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, KeptCopyJoin,
                         testing::Values(JoinCase{"xfs", FileAct::ShareStorage},
                                         JoinCase{"btrfs", FileAct::ShareStorage}, JoinCase{"xfs", FileAct::HardLink},
                                         JoinCase{"btrfs", FileAct::HardLink}));

// ext4 has no shared storage: the file stays as it was, and the row says why.
TEST(ShareStorage, AFileSystemWithoutTheCallLeavesTheFileAsItWas)
{
    test::TempFolder tmp;
    const test::LoopMount ext4(tmp / "ext4", "ext4", 16);
    if (!ext4.mounted())
        GTEST_SKIP() << "no ext4 image to test on: " << ext4.refusal();
    Groups groups(ext4.path());
    groups.Add({"k", "f"}, "same bytes");
    const ino_t inode = StatOf(ext4.path() / "f").st_ino;

    FreedSpace freed;
    const PlanOutcome outcome = Join(FileAct::ShareStorage, groups.list, freed);

    EXPECT_TRUE(outcome.done.empty());
    ASSERT_EQ(outcome.rows.size(), 1U);
    EXPECT_EQ(outcome.rows[0].rfind("The storage of this file was not shared", 0), 0U) << outcome.rows[0];
    EXPECT_NE(outcome.rows[0].find("(its file system cannot share storage)"), std::string::npos) << outcome.rows[0];
    EXPECT_EQ(StatOf(ext4.path() / "f").st_ino, inode);
    EXPECT_EQ(test::ReadFile(ext4.path() / "f"), "same bytes");
}

// A hard link never reaches across mounts: not to another file system, nor to the same one
// mounted a second time.
TEST(HardLink, AFileOnAnotherMountIsLeftAlone)
{
    test::TempFolder tmp;
    const test::LoopMount xfs(tmp / "xfs", "xfs", 300);
    if (!xfs.mounted())
        GTEST_SKIP() << "no xfs image to test on: " << xfs.refusal();
    const test::TmpfsMount other(tmp / "tmpfs", 1 << 20);
    ASSERT_TRUE(other.mounted()) << other.refusal();
    fs::create_directories(xfs.path() / "inner");
    fs::create_directories(tmp / "again");
    ASSERT_EQ(mount((xfs.path() / "inner").c_str(), (tmp / "again").c_str(), nullptr, MS_BIND, nullptr), 0);
    struct Unbind {
        fs::path at;
        ~Unbind() { umount2(at.c_str(), MNT_DETACH); }
    } unbind{tmp / "again"};

    for (const fs::path& place : {other.path(), tmp / "again"}) {
        SCOPED_TRACE(place);
        Groups kept(xfs.path());
        GroupNode& group = kept.Add({"k"}, "same bytes");
        const fs::path file = place / "f";
        std::ofstream(file) << "same bytes";
        ResultNode& node = kept.tree.AddFile(group, std::make_unique<FileData>(test::RecordOf(file)));
        node.checked = true;
        kept.list.push_back(&node);

        FreedSpace freed;
        const PlanOutcome outcome = Join(FileAct::HardLink, kept.list, freed);

        EXPECT_TRUE(outcome.done.empty());
        ASSERT_EQ(outcome.rows.size(), 1U);
        EXPECT_NE(outcome.rows[0].find("(it lies on another file system than its kept copy)"), std::string::npos)
            << outcome.rows[0];
        EXPECT_EQ(StatOf(file).st_nlink, 1U);
        EXPECT_EQ(StatOf(xfs.path() / "k").st_nlink, 1U);
        EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 1);
        fs::remove(file);
    }
}

// A user who may not write in the file's folder gets a row; both files stay as they were.
TEST(HardLink, AFolderTheUserMayNotWriteInIsLeftAlone)
{
    test::TempFolder tmp;
    fs::permissions(tmp.path(), fs::perms(0755));
    Groups groups(tmp / "data");
    groups.Add({"k", "f"}, "same bytes");
    for (const char* name : {"k", "f"}) {
        // Readable and writable by all, so that linking is allowed and only the folder refuses.
        fs::permissions(tmp / "data" / name, fs::perms(0666));
        groups.files[name]->record = std::make_unique<FileData>(test::RecordOf(tmp / "data" / name));
    }

    const std::optional<std::string> row = test::RunInChild([&] {
        if (!test::BecomeNobody())
            return std::string("no user without rights");
        FreedSpace freed;
        const PlanOutcome outcome = Join(FileAct::HardLink, groups.list, freed);
        return outcome.rows.size() == 1 && outcome.done.empty() ? outcome.rows[0] : std::string("not refused");
    });

    ASSERT_TRUE(row);
    if (*row == "no user without rights")
        GTEST_SKIP() << "the system refuses to make the test a user without rights";
    EXPECT_EQ(row->rfind("This file was not replaced with a hard link", 0), 0U) << *row;
    EXPECT_NE(row->find("(Permission denied)"), std::string::npos) << *row;
    EXPECT_EQ(StatOf(tmp / "data/f").st_nlink, 1U);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "data"), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace zendrik::results
