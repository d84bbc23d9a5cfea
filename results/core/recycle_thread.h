#pragma once
// The recycle worker: moves the files of one removal run into the desktop's trash, one by one,
// on a thread of its own. It never touches the result tree; which files really left is checked
// on the main thread afterwards.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop_trash.h"
#include "project_state.h"

namespace zendrik {

class TRecycleThread {
public:
    // Runs on the worker thread at its very end, also after a stop; a window passes it on to
    // its own thread and waits there.
    using TNotifyEvent = std::function<void(TRecycleThread& sender)>;

    explicit TRecycleThread(TOperationState& state = ProjectState);
    // Waits for the thread; ask it to stop first (CancelProcess) to make that quick.
    ~TRecycleThread();
    TRecycleThread(const TRecycleThread&) = delete;
    TRecycleThread& operator=(const TRecycleThread&) = delete;

    // Input, filled before Start: the files, and the trash of the user's home volume.
    std::vector<std::string> FileList;
    std::string HomeTrash = HomeTrashFolder();
    TNotifyEvent OnFinished;

    // Working and ThreadWorking are set from here until the finish notification has run.
    void Start();
    void WaitFor();

    // One outcome per file of FileList that was handled; a stop leaves the rest without one.
    // Read it from the finish notification or after WaitFor.
    const std::vector<TrashOutcome>& Outcomes() const { return outcomes_; }

private:
    void Execute();

    TOperationState& state_;
    std::vector<TrashOutcome> outcomes_;
    std::thread thread_;
};

}  // namespace zendrik
