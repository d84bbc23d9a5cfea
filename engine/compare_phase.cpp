#include "engine/compare_phase.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/descriptor_budget.h"
#include "engine/run_compare.h"

namespace zendrik {

namespace {

struct RunJob {
    int32_t first = 0;
    int32_t last = 0;
    std::vector<RunComparer::Members> classes;
    bool done = false;
};

size_t CompareThreads()
{
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
}

// Marks the files of the slots first .. last unreadable; with a failure text, each is a problem.
void MarkUnreadable(const IDSortedList<FileData>& list, int32_t first, int32_t last, ProblemSink& problems,
                    const std::string& failure)
{
    for (int32_t slot = first; slot <= last; ++slot) {
        FileData* f = list.GetData(slot);
        f->kind = kindUnreadable;
        if (!failure.empty())
            problems.Add({f->FullPath(), ProblemKind::CompareRun, failure});
    }
}

}  // namespace

void ComparePhase::Run()
{
    const int32_t count = list_.Count();
    std::vector<RunJob> jobs;
    for (int32_t first = 0, i = 0; i < count; ++i) {
        if (i + 1 < count && list_.GetID(i + 1) == list_.GetID(i))
            continue;
        if (first != i)
            jobs.push_back({first, i, {}, false});
        first = i + 1;
    }

    std::mutex handOver;  // guards the jobs' results and `running`
    std::condition_variable ready;
    std::atomic<size_t> next{0};
    std::atomic<uint64_t> bytes{0};
    // No more threads than runs; a pass over one large run still shares its work with helpers.
    const DescriptorShare share = ShareDescriptors(FreeDescriptors(),
                                                   std::min(CompareThreads(), std::max<size_t>(jobs.size(), 1)));
    const size_t helpers = CompareThreads() - 1;
    DescriptorWait descriptorWait;
    size_t running = share.threads;

    // A run whose comparison fails, even for want of memory, is given up; the others go on.
    const auto compare = [&] {
        try {
            RunComparer comparer(state_, problems_, helpers, share.perThread, descriptorWait);
            std::vector<FileData*> run;
            for (size_t k; !PausePoint(state_) && (k = next++) < jobs.size();) {
                std::vector<RunComparer::Members> classes;
                try {
                    run.clear();
                    for (int32_t slot = jobs[k].first; slot <= jobs[k].last; ++slot)
                        run.push_back(list_.GetData(slot));
                    classes = comparer.Compare(run);
                } catch (...) {
                    MarkUnreadable(list_, jobs[k].first, jobs[k].last, problems_, CurrentFailureText());
                }
                {
                    std::lock_guard hold(handOver);
                    jobs[k].classes = std::move(classes);
                    jobs[k].done = true;
                }
                ready.notify_all();
                if (comparer.Stopped())
                    break;
            }
            bytes += comparer.BytesRead();
        } catch (...) {
            problems_.Add({{}, ProblemKind::SearchPhase, CurrentFailureText()});
        }
        std::lock_guard hold(handOver);
        --running;
        ready.notify_all();
    };

    std::vector<std::jthread> threads;
    for (size_t t = running; t > 0; --t)
        threads.emplace_back(compare);

    // Take the results over in index order; the slots between runs are unique sizes.
    int32_t groupCounter = 0;
    int32_t handled = 0;
    bool allFailed = false;
    for (RunJob& job : jobs) {
        {
            std::unique_lock hold(handOver);
            ready.wait(hold, [&] { return job.done || running == 0; });
            if (!job.done) {
                allFailed = !state_.CancelProcess;
                break;
            }
        }
        const int64_t size = list_.GetID(job.first);
        for (const auto& members : job.classes) {
            DuplicateGroup group{groupCounter, size, {}};
            for (uint32_t m : members) {
                FileData* f = list_.GetData(job.first + int32_t(m));
                f->kind = kindDuplicate;
                f->gID = groupCounter;
                if (found_)
                    group.files.push_back(f);
            }
            ++groupCounter;
            if (found_)
                found_(group);  // members ascend, so the files come in index order
            std::lock_guard hold(state_.SearchLock);
            state_.FilesFound += int32_t(members.size());
            state_.DuplicateSize += size * int64_t(members.size());
        }
        handled = job.last + 1;
        std::lock_guard hold(state_.SearchLock);
        state_.FilesRead = handled;
    }
    threads.clear();
    bytesRead_ = bytes;
    if (allFailed) {
        // Nothing is left to compare the rest: none of it may pass for "no copy found".
        for (const RunJob& job : jobs)
            if (!job.done)
                MarkUnreadable(list_, job.first, job.last, problems_, {});
        problems_.Add({{}, ProblemKind::SearchPhase, "every comparing thread failed"});
        return;
    }
    if (!state_.CancelProcess) {
        std::lock_guard hold(state_.SearchLock);
        state_.FilesRead = count;
    }
}

}  // namespace zendrik
