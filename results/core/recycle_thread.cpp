#include "results/core/recycle_thread.h"

#include "results/core/file_deeds.h"

namespace zendrik {

RecycleThread::RecycleThread(OperationState& state) : state_(state) {}

RecycleThread::~RecycleThread()
{
    WaitFor();
}

// Busy from the moment it is started, so that nobody who looks right after Start sees it idle.
void RecycleThread::Start()
{
    state_.Working = true;
    state_.ThreadWorking = true;
    thread_ = std::thread(&RecycleThread::Execute, this);
}

void RecycleThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

// A stop ends the run before the next file; the files moved so far stay moved. The trash is
// made durable once, as the run ends.
void RecycleThread::Execute()
{
    {
        TrashRun trash(HomeTrash);
        outcome_ = results::CarryOutPlan(Plan, results::TrashDeed(trash), [this](size_t handled) {
            if (OnProgress)
                OnProgress(handled);
            return !state_.CancelProcess;
        });
    }
    if (OnFinished)
        OnFinished(*this);
    state_.ThreadWorking = false;
    state_.Working = false;
}

}  // namespace zendrik
