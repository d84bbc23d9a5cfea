// Auto Select's worker: the marks and the progress it hands over, its busy flags, and a run
// that is told to stop.

#include "results/core/select_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace zendrik::results {
namespace {

struct WorkerRun {
    std::vector<std::vector<uint8_t>> synced;
    bool finished = false;
};

// Runs the worker to its end over `files` files in groups of two, keeping the last of each.
WorkerRun RunWorker(OperationState& state, SmallProgressReport& progress, int files)
{
    ResultTree tree;
    GroupNode* group = nullptr;
    for (int i = 0; i < files; ++i) {
        if (i % 2 == 0)
            group = &tree.AddGroup(std::make_unique<FileData>());
        auto record = std::make_unique<FileData>();
        record->Name = "f" + std::to_string(i);
        tree.AddFile(*group, std::move(record));
    }
    WorkerRun run;
    std::promise<void> done;
    SelectThread::Events events;
    events.SyncAll = [&](std::vector<uint8_t> marks) { run.synced.push_back(std::move(marks)); };
    events.OnFinished = [&] {
        run.finished = true;
        done.set_value();
    };
    {
        SelectThread worker(state, progress, {scKeepLast, 0, 0, 0},
                            std::make_shared<const SelectionSnapshot>(SnapshotOf(tree)), std::move(events));
        done.get_future().wait();
    }  // joined
    return run;
}

TEST(SelectThread, HandsBackTheMarksAndPublishesItsProgress)
{
    OperationState state;
    SmallProgressReport progress;
    const WorkerRun run = RunWorker(state, progress, 5);
    ASSERT_EQ(run.synced.size(), 1u);
    EXPECT_EQ(run.synced[0], (std::vector<uint8_t>{1, 0, 1, 0, 0}));
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(state.Working.load());
    EXPECT_FALSE(state.ThreadWorking.load());
    std::lock_guard hold(progress.lock);
    EXPECT_TRUE(progress.show);
    EXPECT_EQ(progress.maximum, 5);
    EXPECT_EQ(progress.position, 5);
    EXPECT_EQ(progress.text, "Updating View 5 / 5");
}

TEST(SelectThread, AStopRequestEndsTheRunWithoutMarks)
{
    OperationState state;
    state.CancelProcess = true;
    SmallProgressReport progress;
    const WorkerRun run = RunWorker(state, progress, 4000);
    EXPECT_TRUE(run.synced.empty());
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(state.ThreadWorking.load());
}

}  // namespace
}  // namespace zendrik::results
