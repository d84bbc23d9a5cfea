// The checks every command runs before it takes a file away: the file is still the one the
// search compared, the group keeps a copy on the disk, and a path is not another way to a kept
// copy; and the mark that keeps the program busy for a run.

#include "dos_time.h"
#include "file_check.h"
#include "last_copy_guard.h"
#include "safety_texts.h"
#include "temp_folder.h"
#include "working_mark.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// The record a search would have made of the file as it is now.
std::unique_ptr<TFileData> RecordOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    auto record = std::make_unique<TFileData>();
    record->kind = kindDuplicate;
    record->Name = path.filename().native();
    record->Folder = std::make_shared<const std::string>(path.parent_path().native() + "/");
    record->Size = st.st_size;
    record->Age = PackDosDateTime(st.st_mtime);
    return record;
}

// One group of three identical files a, b, c in a temporary folder.
struct OneGroup : ::testing::Test {
    OneGroup()
    {
        group = &tree.AddGroup(std::make_unique<TFileData>());
        for (const char* name : {"a", "b", "c"})
            files[name] = &tree.AddFile(*group, RecordOf(tmp.write(name, "same")));
    }
    // The named files, checked, as a command's list.
    PNodeArray Taking(std::initializer_list<const char*> names)
    {
        PNodeArray list;
        for (const char* name : names) {
            files[name]->checked = true;
            list.push_back(files[name]);
        }
        return list;
    }

    test::TempFolder tmp;
    ResultTree tree;
    GroupNode* group = nullptr;
    std::map<std::string, ResultNode*> files;
};

TEST_F(OneGroup, AFileIsCheckedBySizeAndModificationTime)
{
    const std::string path = files["a"]->record->FullPath();
    EXPECT_EQ(CheckFileUnchanged(*files["a"]->record), FileChange::Same);

    tmp.write("a", "longer now");
    EXPECT_EQ(CheckFileUnchanged(*files["a"]->record), FileChange::Changed);

    tmp.write("a", "same");
    const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(CheckFileUnchanged(*files["a"]->record), FileChange::Changed);

    fs::remove(path);
    fs::create_directory(path);
    EXPECT_EQ(CheckFileUnchanged(*files["a"]->record), FileChange::Changed) << "a folder is no longer the file";
    fs::remove(path);
    EXPECT_EQ(CheckFileUnchanged(*files["a"]->record), FileChange::Gone);
}

TEST_F(OneGroup, AGroupIsRefusedOnlyWhenNoCopyThatStaysIsIntact)
{
    // The list takes a and b; c stays.
    EXPECT_TRUE(GroupsWithoutKeptCopy(Taking({"a", "b"}), true).empty());

    tmp.write("c", "changed");
    auto refusals = GroupsWithoutKeptCopy(Taking({"a", "b"}), true);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].group, group);
    EXPECT_EQ(refusals[0].fault, KeptCopyFault::Changed);
    EXPECT_EQ(refusals[0].keptPath, (tmp / "c").native());
    EXPECT_TRUE(GroupsWithoutKeptCopy(Taking({"a", "b"}), false).empty()) << "protection off";

    fs::remove(tmp / "c");
    refusals = GroupsWithoutKeptCopy(Taking({"a", "b"}), true);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].fault, KeptCopyFault::Gone);

    // An unchecked node of the list stays too: b is intact.
    files["b"]->checked = false;
    EXPECT_TRUE(GroupsWithoutKeptCopy(PNodeArray{files["a"], files["b"]}, true).empty());

    refusals = GroupsWithoutKeptCopy(Taking({"a", "b", "c"}), true);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].fault, KeptCopyFault::NoneLeft);
    EXPECT_EQ(refusals[0].keptPath, (tmp / "c").native());
}

TEST_F(OneGroup, APathToACopyThatStaysIsNotTaken)
{
    // b is the same file as c under another name; a is a copy of its own.
    fs::remove(tmp / "b");
    fs::create_hard_link(tmp / "c", tmp / "b");
    const PNodeArray list = Taking({"a", "b"});
    EXPECT_FALSE(IsAKeptCopy(*files["a"], list));
    EXPECT_TRUE(IsAKeptCopy(*files["b"], list));
    // With c taken as well nothing of the group stays to be confused with.
    EXPECT_FALSE(IsAKeptCopy(*files["b"], Taking({"a", "b", "c"})));
}

TEST(SafetyTexts, SayWhatHappenedAndNameTheFullPathReadably)
{
    const std::string path = "/data/odd\xFF.txt";
    const std::pair<std::string, std::string> cases[] = {
        {FileChangeText(FileChange::Gone, path), "The file is no longer where the search found it:"},
        {FileChangeText(FileChange::Changed, path), "The file has changed since the search and was left alone:"},
        {RefusalText({nullptr, KeptCopyFault::Gone, path}), "The copy kept of this group is no longer there, so no"},
        {RefusalText({nullptr, KeptCopyFault::Changed, path}), "The copy kept of this group has changed since"},
        {RefusalText({nullptr, KeptCopyFault::NoneLeft, path}), "Last-file protection is on and no file"},
        {SameFileAsKeptCopyText(path), "This path leads to a copy that is kept"},
        {TransferFailedText(TransferKind::Copy, path, std::make_error_code(std::errc::no_space_on_device)),
         "Failed to copy file:"},
        {TransferFailedText(TransferKind::Move, path, std::make_error_code(std::errc::no_space_on_device)),
         "Failed to move file:"},
    };
    for (const auto& [text, start] : cases) {
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_NE(text.find("\"/data/odd\\xFF.txt\""), std::string::npos) << text;
    }
    EXPECT_NE(cases[6].first.find("(No space left on device)"), std::string::npos) << cases[6].first;
}

TEST(WorkingMark, MarksTheRunAndPutsBackWhatItFound)
{
    TOperationState state;
    state.CancelProcess = true;
    {
        const TWorkingMark outer(state, psDeleting);
        EXPECT_TRUE(state.Working);
        EXPECT_FALSE(state.CancelProcess) << "a run starts without a stop request";
        {
            const TWorkingMark inner(state, psCopyMove);
            EXPECT_EQ(state.Status, psCopyMove);
        }
        EXPECT_TRUE(state.Working);
        EXPECT_EQ(state.Status, psDeleting);
    }
    EXPECT_FALSE(state.Working);
    EXPECT_EQ(state.Status, psIdle);
}

}  // namespace
}  // namespace zendrik::results
