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

#include "engine/file_data.h"
#include "engine/id_sorted_list.h"
#include "engine/problem_sink.h"
#include "engine/project_state.h"

namespace zendrik {

enum TThreadStatus : int32_t { tsIdle, tsIndexFiles, tsGroupFiles, tsCompareFiles };

class TScanThread {
public:
    // Runs on the worker thread; a window passes it on to its own thread and waits there.
    using TNotifyEvent = std::function<void(TScanThread& sender)>;

    explicit TScanThread(TOperationState& state = ProjectState);
    // Waits for the thread; ask it to stop first (CancelProcess) to make that quick.
    ~TScanThread();
    TScanThread(const TScanThread&) = delete;
    TScanThread& operator=(const TScanThread&) = delete;

    // Input, filled before Start: chosen folders and files, and protected path prefixes.
    std::vector<std::string> FileList;
    std::vector<std::string> Ignore;
    // Once when the compare phase begins, and once at the very end, also after a stop or a
    // failure inside the worker.
    TNotifyEvent OnProgress;
    TNotifyEvent OnFinished;

    // Raises the process's limit on open descriptors as far as it goes, then starts the thread.
    void Start();
    void WaitFor();
    TThreadStatus Status() const { return FStatus.load(); }

    // The index, keyed by size; its items point at the records. Read it from the finish
    // notification or after WaitFor.
    const TIDSortedList<TFileData>& List() const { return List_; }
    // Hands the records over, in the order the walk met them; the index still points at them.
    std::vector<std::unique_ptr<TFileData>> TakeRecords() { return std::move(records_); }
    // Bytes read by the comparison, for statistics.
    uint64_t BytesRead() const { return bytesRead_; }
    // What could not be searched: folders not listed, files not read, phases that failed. The
    // search is complete only when this stays empty.
    const TProblemSink& Problems() const { return problems_; }

private:
    void Execute();
    void Walk();
    void BuildIndex();
    void FindDuplicates();
    void Notify(const TNotifyEvent& event);
    // Runs one step; a failure inside it ends only that step, as a problem of the search.
    template <typename Step>
    bool Guarded(Step step);

    TOperationState& state_;
    std::atomic<TThreadStatus> FStatus{tsIdle};
    TIDSortedList<TFileData> List_;
    std::vector<std::unique_ptr<TFileData>> records_;
    uint64_t bytesRead_ = 0;
    TProblemSink problems_;
    std::thread thread_;
};

}  // namespace zendrik
