// The executor every command shares: a copy that stays is looked at again before each file, a
// file is taken only while it is the one the search compared, through its folder, and every
// failure has a row; the log's texts; and the mark that keeps the program busy for a run.

#include "results/core/file_deeds.h"
#include "results/core/plan_run.h"
#include "tests/results/core/recorded_file.h"
#include "results/core/recycle_thread.h"
#include "results/core/safety_texts.h"
#include "tests/support/temp_folder.h"
#include "results/core/working_mark.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// The record a search would have made of the file as it is now, as the tree owns it.
std::unique_ptr<FileData> RecordOf(const fs::path& path)
{
    return std::make_unique<FileData>(test::RecordOf(path));
}

enum class Arrangement { None, RewrittenSameSize, FolderSwappedForLink };

// One group in data/: k unchecked, the copy that stays; f1, f2, f3 checked. Beside data/ a folder
// `elsewhere/` holds unrelated files of the same names, sizes and times.
struct OneGroup : ::testing::Test {
    OneGroup()
    {
        group = &tree.AddGroup(std::make_unique<FileData>());
        for (const char* name : {"k", "f1", "f2", "f3"}) {
            const fs::path file = tmp.write(std::string("data/") + name, "same");
            tmp.write(std::string("elsewhere/") + name, "ours");
            files[name] = &tree.AddFile(*group, RecordOf(file));
            files[name]->checked = name != std::string("k");
            list.push_back(files[name]);
        }
    }

    void Arrange(Arrangement arrangement)
    {
        if (arrangement == Arrangement::RewrittenSameSize) {
            // A program that edits in place and keeps the date, as a photo tagger does.
            struct stat before {};
            const fs::path f2 = tmp / "data/f2";
            ASSERT_EQ(stat(f2.c_str(), &before), 0);
            tmp.write("data/f2", "SAME");
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, f2.c_str(), times, 0), 0);
        } else if (arrangement == Arrangement::FolderSwappedForLink) {
            fs::rename(tmp / "data", tmp / "moved");
            fs::create_directory_symlink(tmp / "elsewhere", tmp / "data");
        }
    }

    PlanOutcome Run(const FilePlan& plan, const FileDeed& deed, const std::function<void(size_t)>& between = {})
    {
        return CarryOutPlan(plan, deed, [&](size_t handled) {
            if (between)
                between(handled);
            return true;
        });
    }

    std::vector<std::string> Names(const PNodeArray& nodes) const
    {
        std::vector<std::string> names;
        for (const ResultNode* node : nodes)
            names.push_back(node->record->Name);
        return names;
    }

    test::TempFolder tmp;
    ResultTree tree;
    GroupNode* group = nullptr;
    std::map<std::string, ResultNode*> files;
    PNodeArray list;
};

// The copy that stays goes while the run removes the group's other files: what is left of the
// group stays, since the next removal would have taken the last copy.
TEST_F(OneGroup, ACopyThatStaysIsLookedAtAgainBeforeEveryFile)
{
    const FilePlan plan = PlanFileAct(list, FileAct::Remove, true, (tmp / "Trash").native());
    const PlanOutcome outcome = Run(plan, RemoveDeed(), [&](size_t handled) {
        if (handled == 2)  // after f1
            fs::remove(tmp / "data/k");
    });
    EXPECT_EQ(Names(outcome.done), std::vector<std::string>{"f1"});
    EXPECT_FALSE(fs::exists(tmp / "data/f1"));
    EXPECT_EQ(test::ReadFile(tmp / "data/f2"), "same");
    EXPECT_EQ(test::ReadFile(tmp / "data/f3"), "same");
    ASSERT_EQ(outcome.rows.size(), 1U);
    EXPECT_EQ(outcome.rows[0].rfind("The copy kept of this group is no longer there", 0), 0U) << outcome.rows[0];
}

// Between the plan and the act the disk changes under every command alike: the file is left
// alone with a row and nothing unrelated is touched.
TEST_F(OneGroup, OnlyTheFileTheSearchComparedIsTaken)
{
    fs::create_directory(tmp / "target");
    TrashRun trash((tmp / "Trash").native());
    const std::pair<const char*, FileDeed> deeds[] = {
        {"remove", RemoveDeed()},
        {"trash", TrashDeed(trash)},
        {"move", TransferDeed(TransferKind::Move, (tmp / "target").native() + "/", false)},
    };
    for (const auto& [act, deed] : deeds) {
        for (const Arrangement arrangement : {Arrangement::RewrittenSameSize, Arrangement::FolderSwappedForLink}) {
            SCOPED_TRACE(std::string(act) + (arrangement == Arrangement::RewrittenSameSize ? ", rewritten" : ", swapped"));
            tmp.write("data/f2", "same");  // f2 as the search saw it, in a fresh record
            files["f2"]->record = RecordOf(tmp / "data/f2");
            const PNodeArray onlyF2{files["k"], files["f2"]};
            const FilePlan plan = PlanFileAct(onlyF2, FileAct::Remove, true, (tmp / "Trash").native());
            Arrange(arrangement);

            const PlanOutcome outcome = Run(plan, deed);

            EXPECT_TRUE(outcome.done.empty());
            ASSERT_EQ(outcome.rows.size(), 1U);
            EXPECT_NE(outcome.rows[0].find("/data/"), std::string::npos) << outcome.rows[0];
            for (const char* name : {"f1", "f2", "f3", "k"})
                EXPECT_EQ(test::ReadFile(tmp / "elsewhere" / name), "ours") << name;
            EXPECT_TRUE(fs::is_empty(tmp / "target"));
            if (arrangement == Arrangement::FolderSwappedForLink) {
                fs::remove(tmp / "data");
                fs::rename(tmp / "moved", tmp / "data");
            }
            EXPECT_EQ(fs::file_size(tmp / "data/f2"), 4U);
        }
    }
}

// A step that fails inside the program still gives its file a row, and the run goes on.
TEST_F(OneGroup, AFailedStepIsLoggedAndTheRunGoesOn)
{
    const FilePlan plan = PlanFileAct(list, FileAct::Remove, true, (tmp / "Trash").native());
    const FileDeed removeButF2 = [remove = RemoveDeed()](const FolderFile& file, const FileData& record,
                                                         const KeptCopy& kept) {
        if (record.Name == "f2")
            throw std::bad_alloc();
        return remove(file, record, kept);
    };
    const PlanOutcome outcome = Run(plan, removeButF2);
    EXPECT_EQ(Names(outcome.done), (std::vector<std::string>{"f1", "f3"}));
    ASSERT_EQ(outcome.rows.size(), 1U);
    EXPECT_NE(outcome.rows[0].find("f2"), std::string::npos);
    EXPECT_TRUE(fs::exists(tmp / "data/f2"));
}

// The recycle worker carries the plan out on its own thread and reports at its end, still busy
// then: each file goes to the Trash, one that went meanwhile gets a row.
TEST_F(OneGroup, TheRecycleWorkerTrashesEachFileAndReportsAtTheEnd)
{
    OperationState state;
    RecycleThread worker(state);
    worker.HomeTrash = (tmp / "Trash").native();
    worker.Plan = PlanFileAct(list, FileAct::Trash, true, worker.HomeTrash);
    fs::remove(tmp / "data/f2");
    bool workingAtFinish = false;
    worker.OnFinished = [&](RecycleThread&) { workingAtFinish = state.Working && state.ThreadWorking; };

    worker.Start();
    worker.WaitFor();

    EXPECT_TRUE(workingAtFinish);
    EXPECT_FALSE(state.Working);
    EXPECT_FALSE(state.ThreadWorking);
    EXPECT_EQ(Names(worker.Outcome().done), (std::vector<std::string>{"f1", "f3"}));
    ASSERT_EQ(worker.Outcome().rows.size(), 1U);
    EXPECT_NE(worker.Outcome().rows[0].find("f2"), std::string::npos) << worker.Outcome().rows[0];
    for (const char* name : {"f1", "f3"})
        EXPECT_EQ(test::ReadFile(tmp / "Trash/files" / name), "same") << name;
    EXPECT_EQ(test::ReadFile(tmp / "data/k"), "same");
}

// The worker looks at the copy that stays itself, right before each file: a kept copy whose
// folder was swapped for a link after the plan was made keeps the whole group where it is.
TEST_F(OneGroup, TheRecycleWorkerLooksAtTheCopyThatStaysItself)
{
    fs::create_directory(tmp / "kept");
    fs::rename(tmp / "data/k", tmp / "kept/k");
    files["k"]->record = RecordOf(tmp / "kept/k");
    OperationState state;
    RecycleThread worker(state);
    worker.HomeTrash = (tmp / "Trash").native();
    worker.Plan = PlanFileAct(list, FileAct::Trash, true, worker.HomeTrash);
    ASSERT_TRUE(worker.Plan.refused.empty());
    fs::rename(tmp / "kept", tmp / "kept.aside");
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "kept");

    worker.Start();
    worker.WaitFor();

    EXPECT_TRUE(worker.Outcome().done.empty());
    ASSERT_EQ(worker.Outcome().rows.size(), 1U);
    EXPECT_EQ(worker.Outcome().rows[0].rfind("The copy kept of this group is no longer there", 0), 0U)
        << worker.Outcome().rows[0];
    for (const char* name : {"f1", "f2", "f3"})
        EXPECT_EQ(test::ReadFile(tmp / "data" / name), "same") << name;
    EXPECT_FALSE(fs::exists(tmp / "Trash/files"));
}

// A stop asked for before the worker began touches no file, and the end is still reported.
TEST_F(OneGroup, AStopEndsTheRecycleWorkerBeforeTheNextFile)
{
    OperationState state;
    state.CancelProcess = true;
    RecycleThread worker(state);
    worker.HomeTrash = (tmp / "Trash").native();
    worker.Plan = PlanFileAct(list, FileAct::Trash, true, worker.HomeTrash);
    bool finished = false;
    worker.OnFinished = [&](RecycleThread&) { finished = true; };

    worker.Start();
    worker.WaitFor();

    EXPECT_TRUE(finished);
    EXPECT_TRUE(worker.Outcome().done.empty());
    for (const char* name : {"f1", "f2", "f3"})
        EXPECT_TRUE(fs::exists(tmp / "data" / name)) << name;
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
        {RefusalText({nullptr, KeptCopyFault::InTrash, path}), "The only copies kept of this group lie in the Trash"},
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
    EXPECT_NE(cases[7].first.find("(No space left on device)"), std::string::npos) << cases[7].first;
}

TEST(WorkingMark, MarksTheRunAndPutsBackWhatItFound)
{
    OperationState state;
    state.CancelProcess = true;
    {
        const WorkingMark outer(state, psDeleting);
        EXPECT_TRUE(state.Working);
        EXPECT_FALSE(state.CancelProcess) << "a run starts without a stop request";
        {
            const WorkingMark inner(state, psCopyMove);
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
