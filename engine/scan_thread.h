#pragma once
// The search worker: walks the chosen folders and files, indexes every file by its size and
// sorts every run of equal-sized files into groups of identical files.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/duplicate_groups.h"
#include "engine/file_data.h"
#include "engine/id_sorted_list.h"
#include "engine/problem_sink.h"
#include "engine/project_state.h"

namespace zendrik {

enum ThreadStatus : int32_t { tsIdle, tsIndexFiles, tsGroupFiles, tsCompareFiles };

class ScanThread {
public:
    // Runs on the worker thread; a window passes it on to its own thread and waits there.
    using NotifyEvent = std::function<void(ScanThread& sender)>;

    explicit ScanThread(OperationState& state = ProjectState);
    // Waits for the thread; ask it to stop first (CancelProcess) to make that quick.
    ~ScanThread();
    ScanThread(const ScanThread&) = delete;
    ScanThread& operator=(const ScanThread&) = delete;

    // Input, filled before Start: chosen folders and files, and protected path prefixes.
    std::vector<std::string> FileList;
    std::vector<std::string> Ignore;
    // Once when the compare phase begins, and once at the very end, also after a stop or a
    // failure inside the worker.
    NotifyEvent OnProgress;
    NotifyEvent OnFinished;
    // Each group as soon as it is confirmed, on the worker thread.
    GroupFound OnGroupFound;

    // Raises the process's limit on open descriptors as far as it goes, then starts the thread.
    void Start();
    void WaitFor();
    ThreadStatus Status() const { return FStatus.load(); }

    // The index, keyed by size; its items point at the records. Read it from the finish
    // notification or after WaitFor.
    const IDSortedList<FileData>& List() const { return List_; }
    // Hands the records over, in the order the walk met them; the index still points at them.
    std::vector<std::unique_ptr<FileData>> TakeRecords() { return std::move(records_); }
    // Bytes read by the comparison, for statistics.
    uint64_t BytesRead() const { return bytesRead_; }
    // What could not be searched: folders not listed, files not read, phases that failed. The
    // search is complete only when this stays empty.
    const ProblemSink& Problems() const { return problems_; }

private:
    void Execute();
    void Walk();
    void BuildIndex();
    void FindDuplicates();
    void Notify(const NotifyEvent& event);
    // Runs one step; a failure inside it ends only that step, as a problem of the search.
    template <typename Step>
    bool Guarded(Step step);

    OperationState& state_;
    std::atomic<ThreadStatus> FStatus{tsIdle};
    IDSortedList<FileData> List_;
    std::vector<std::unique_ptr<FileData>> records_;
    uint64_t bytesRead_ = 0;
    ProblemSink problems_;
    std::thread thread_;
};

}  // namespace zendrik
