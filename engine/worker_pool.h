#pragma once
// Helper threads that share one task at a time with the thread that hands it out.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zendrik {

class WorkerPool {
public:
    using Task = std::function<void(size_t share, size_t shares)>;

    explicit WorkerPool(size_t helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs task(share, shares) once for every share 0 .. shares - 1: share 0 on the calling
    // thread, the others on the helpers; returns when all have returned. The task must not throw.
    void RunShared(const Task& task);
    size_t Shares() const { return helpers_.size() + 1; }

    // One helper for every core beyond the first, at most three.
    static size_t HelpersForThisMachine();

private:
    void Serve(size_t share);

    std::mutex lock_;
    std::condition_variable wake_, done_;
    const Task* task_ = nullptr;
    size_t round_ = 0;
    size_t unfinished_ = 0;
    bool closing_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace zendrik
