#include "recycle_thread.h"

namespace zendrik {

TRecycleThread::TRecycleThread(TOperationState& state) : state_(state) {}

TRecycleThread::~TRecycleThread()
{
    WaitFor();
}

// Busy from the moment it is started, so that nobody who looks right after Start sees it idle.
void TRecycleThread::Start()
{
    state_.Working = true;
    state_.ThreadWorking = true;
    thread_ = std::thread(&TRecycleThread::Execute, this);
}

void TRecycleThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

// A stop ends the run before the next file; the files moved so far stay moved.
void TRecycleThread::Execute()
{
    try {
        outcomes_.reserve(FileList.size());
        for (const std::string& path : FileList) {
            if (state_.CancelProcess)
                break;
            outcomes_.push_back(MoveToTrash(path, HomeTrash));
        }
    } catch (...) {  // out of memory: the files not handled stay where they are, as the check will see
    }
    if (OnFinished)
        OnFinished(*this);
    state_.ThreadWorking = false;
    state_.Working = false;
}

}  // namespace zendrik
