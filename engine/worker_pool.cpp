#include "engine/worker_pool.h"

#include <algorithm>

namespace zendrik {

WorkerPool::WorkerPool(size_t helpers)
{
    for (size_t share = 1; share <= helpers; ++share)
        helpers_.emplace_back(&WorkerPool::Serve, this, share);
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard hold(lock_);
        closing_ = true;
    }
    wake_.notify_all();
    for (auto& t : helpers_)
        t.join();
}

size_t WorkerPool::HelpersForThisMachine()
{
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4) - 1;
}

void WorkerPool::RunShared(const Task& task)
{
    if (helpers_.empty())
        return task(0, 1);
    {
        std::lock_guard hold(lock_);
        task_ = &task;
        unfinished_ = helpers_.size();
        ++round_;
    }
    wake_.notify_all();
    task(0, Shares());
    std::unique_lock hold(lock_);
    done_.wait(hold, [&] { return unfinished_ == 0; });
    task_ = nullptr;
}

void WorkerPool::Serve(size_t share)
{
    size_t seen = 0;
    for (;;) {
        const Task* task;
        {
            std::unique_lock hold(lock_);
            wake_.wait(hold, [&] { return closing_ || round_ != seen; });
            if (closing_)
                return;
            seen = round_;
            task = task_;
        }
        (*task)(share, Shares());
        std::lock_guard hold(lock_);
        if (--unfinished_ == 0)
            done_.notify_all();
    }
}

}  // namespace zendrik
