#pragma once
// The recycle worker: carries out the plan of a removal into the desktop's Trash on a thread of
// its own. It never touches the result tree; the window applies its outcome afterwards.

#include <functional>
#include <string>
#include <thread>

#include "results/core/desktop_trash.h"
#include "results/core/plan_run.h"
#include "engine/project_state.h"

namespace zendrik {

class RecycleThread {
public:
    // Runs on the worker thread at its very end, also after a stop; a window passes it on to
    // its own thread and waits there.
    using NotifyEvent = std::function<void(RecycleThread& sender)>;

    explicit RecycleThread(OperationState& state = ProjectState);
    // Waits for the thread; ask it to stop first (CancelProcess) to make that quick.
    ~RecycleThread();
    RecycleThread(const RecycleThread&) = delete;
    RecycleThread& operator=(const RecycleThread&) = delete;

    // Input, filled before Start: the plan, and the trash of the user's home volume.
    results::FilePlan Plan;
    std::string HomeTrash = HomeTrashFolder();
    NotifyEvent OnFinished;
    // On the worker after each file, with the count handled so far.
    std::function<void(size_t handled)> OnProgress;

    // Working and ThreadWorking are set from here until the finish notification has run.
    void Start();
    void WaitFor();

    // What the run did; a stop leaves the files after it untouched and without a row. Read it
    // from the finish notification or after WaitFor.
    const results::PlanOutcome& Outcome() const { return outcome_; }

private:
    void Execute();

    OperationState& state_;
    results::PlanOutcome outcome_;
    std::thread thread_;
};

}  // namespace zendrik
