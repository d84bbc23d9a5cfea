/*
 * Checks the state shared between a search and its observers: its idle start, counters read while
 * another thread updates them, the wait at a pause, and the reset. The threaded tests join their
 * thread before the final checks, so its last writes are visible there.
 */
#include "engine/project_state.h"

#include <gtest/gtest.h>

#include <thread>

namespace zendrik {
namespace {

TEST(ProjectState, StartsIdleAndEmpty)
{
    const OperationState state;
    EXPECT_EQ(state.Status, psIdle);
    EXPECT_FALSE(state.Working || state.ThreadWorking || state.CancelProcess || state.Pause);
    const SearchCounters c = state.Counters();
    EXPECT_EQ(c.Files + c.FilesFound + c.FilesRead, 0);
    EXPECT_EQ(c.DuplicateSize + c.AllFilesSize, 0);
    EXPECT_TRUE(c.FileOneText.empty() && c.FileTwoText.empty());
    EXPECT_EQ(ProjectState.Status, psIdle);
}

// A writer adds files of 7 bytes each; a reader must always see both values of one update.
TEST(ProjectState, ReaderNeverSeesACountFromOneUpdateWithASizeFromAnother)
{
    OperationState state;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200000; ++i) {
            std::lock_guard hold(state.SearchLock);
            state.FilesFound += 1;
            state.DuplicateSize += 7;
        }
        done = true;
    });
    int mismatches = 0, reads = 0;
    // The second condition forces at least one read even if the writer is done before this loop
    // begins.
    while (!done || reads == 0) {
        // The reader takes no lock itself, so Counters() must deliver both values as one snapshot.
        const SearchCounters c = state.Counters();
        mismatches += c.DuplicateSize != int64_t(c.FilesFound) * 7;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(state.Counters().FilesFound, 200000);
}

TEST(ProjectState, PausePointWaitsForResumeOrStop)
{
    OperationState state;
    EXPECT_FALSE(PausePoint(state));
    state.Pause = true;
    std::atomic<bool> returned{false};
    bool stop = false;
    std::thread worker([&] {
        stop = PausePoint(state);
        returned = true;
    });
    // Gives the worker time to reach PausePoint; one that did not wait would most likely have set
    // returned by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned);
    // Pause stays true, so the stop alone has to end the wait, and PausePoint reports it by
    // returning true.
    state.CancelProcess = true;
    worker.join();
    EXPECT_TRUE(stop);
}

TEST(ProjectState, ResetClearsTheSearchCounters)
{
    OperationState state;
    {
        std::lock_guard hold(state.SearchLock);
        state.Files = 3;
        state.AllFilesSize = 10;
        state.FileOneText = "a";
    }
    state.ResetSearchCounters();
    const SearchCounters c = state.Counters();
    EXPECT_EQ(c.Files, 0);
    EXPECT_EQ(c.AllFilesSize, 0);
    EXPECT_EQ(c.FileOneText, "");
}

}  // namespace
}  // namespace zendrik
