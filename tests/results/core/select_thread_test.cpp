// Auto Select's worker: the marks and the progress it hands over, its busy flags, and a run
// that is told to stop.

#include "select_thread.h"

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
WorkerRun RunWorker(TOperationState& state, int files)
{
    std::vector<std::unique_ptr<TFileData>> records;
    TSelectionSnapshot snapshot;
    for (int i = 0; i < files; ++i) {
        records.push_back(std::make_unique<TFileData>());
        records.back()->Name = "f" + std::to_string(i);
        snapshot.files.push_back(records.back().get());
        if (i % 2 == 1 || i == files - 1)
            snapshot.groupEnds.push_back(snapshot.files.size());
    }
    WorkerRun run;
    std::promise<void> done;
    TSelectThread::Events events;
    events.SyncAll = [&](std::vector<uint8_t> marks) { run.synced.push_back(std::move(marks)); };
    events.OnFinished = [&] {
        run.finished = true;
        done.set_value();
    };
    {
        TSelectThread worker(state, {scKeepLast, 0, 0, 0}, std::move(snapshot), std::move(events));
        done.get_future().wait();
    }  // joined
    return run;
}

TEST(TSelectThread, HandsBackTheMarksAndPublishesItsProgress)
{
    TOperationState state;
    const WorkerRun run = RunWorker(state, 5);
    ASSERT_EQ(run.synced.size(), 1u);
    EXPECT_EQ(run.synced[0], (std::vector<uint8_t>{1, 0, 1, 0, 0}));
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(state.Working.load());
    EXPECT_FALSE(state.ThreadWorking.load());
    std::lock_guard lock(state.SearchLock);
    EXPECT_TRUE(state.SmallProgressShow);
    EXPECT_EQ(state.SmallProgressMax, 5);
    EXPECT_EQ(state.SmallProgressPos, 5);
    EXPECT_EQ(state.SmallProgressText, "Updating View 5 / 5");
}

TEST(TSelectThread, AStopRequestEndsTheRunWithoutMarks)
{
    TOperationState state;
    state.CancelProcess = true;
    const WorkerRun run = RunWorker(state, 4000);
    EXPECT_TRUE(run.synced.empty());
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(state.ThreadWorking.load());
}

}  // namespace
}  // namespace zendrik::results
