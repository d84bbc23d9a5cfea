#include "engine/scan_thread.h"

#include "engine/compare_phase.h"
#include "engine/descriptor_budget.h"
#include "engine/folder_walk.h"
#include "engine/protected_prefixes.h"

namespace zendrik {

ScanThread::ScanThread(OperationState& state) : state_(state) {}

ScanThread::~ScanThread()
{
    WaitFor();
}

// Busy from the moment it is started, so that nobody who looks right after Start sees it idle.
void ScanThread::Start()
{
    RaiseDescriptorLimit();
    state_.ThreadWorking = true;
    thread_ = std::thread(&ScanThread::Execute, this);
}

void ScanThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

template <typename Step>
bool ScanThread::Guarded(Step step)
{
    try {
        step();
        return true;
    } catch (...) {
        try {
            problems_.Add({{}, ProblemKind::SearchPhase, CurrentFailureText()});
        } catch (...) {  // no memory even for the problem: the finish notification still runs
        }
        return false;
    }
}

// Whatever fails inside the worker, even running out of memory, ends the phase it happens in
// and never the finish notification: the window waits for it.
void ScanThread::Execute()
{
    FStatus = tsIndexFiles;
    Guarded([&] { Walk(); });
    if (!Guarded([&] { BuildIndex(); }))
        List_.Clear();
    FStatus = tsCompareFiles;
    Notify(OnProgress);
    Guarded([&] { FindDuplicates(); });
    Notify(OnFinished);
    state_.ThreadWorking = false;
    FStatus = tsIdle;
}

void ScanThread::Notify(const NotifyEvent& event)
{
    if (event)
        Guarded([&] { event(*this); });
}

void ScanThread::Walk()
{
    const ProtectedPrefixes ignore(Ignore);
    FolderWalk walk(state_, ignore, records_, problems_);
    walk.Run(FileList);
}

void ScanThread::BuildIndex()
{
    std::vector<IDSortedListItem<FileData>> items;
    items.reserve(records_.size());
    for (const auto& r : records_)
        items.push_back({r.get(), r->Size});
    List_.Clear();
    List_.AddInOrder(items);
}

void ScanThread::FindDuplicates()
{
    ComparePhase phase(state_, List_, problems_, OnGroupFound);
    phase.Run();
    bytesRead_ = phase.BytesRead();
}

}  // namespace zendrik
