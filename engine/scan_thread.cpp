#include "engine/scan_thread.h"

#include "engine/compare_phase.h"
#include "engine/descriptor_budget.h"
#include "engine/folder_walk.h"
#include "engine/protected_prefixes.h"

namespace zendrik {

TScanThread::TScanThread(TOperationState& state) : state_(state) {}

TScanThread::~TScanThread()
{
    WaitFor();
}

// Busy from the moment it is started, so that nobody who looks right after Start sees it idle.
void TScanThread::Start()
{
    RaiseDescriptorLimit();
    state_.ThreadWorking = true;
    thread_ = std::thread(&TScanThread::Execute, this);
}

void TScanThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

template <typename Step>
bool TScanThread::Guarded(Step step)
{
    try {
        step();
        return true;
    } catch (...) {
        try {
            problems_.Add({{}, TProblemKind::SearchPhase, CurrentFailureText()});
        } catch (...) {  // no memory even for the problem: the finish notification still runs
        }
        return false;
    }
}

// Whatever fails inside the worker, even running out of memory, ends the phase it happens in
// and never the finish notification: the window waits for it.
void TScanThread::Execute()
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

void TScanThread::Notify(const TNotifyEvent& event)
{
    if (event)
        Guarded([&] { event(*this); });
}

void TScanThread::Walk()
{
    const TProtectedPrefixes ignore(Ignore);
    TFolderWalk walk(state_, ignore, records_, problems_);
    walk.Run(FileList);
}

void TScanThread::BuildIndex()
{
    std::vector<TIDSortedListItem<TFileData>> items;
    items.reserve(records_.size());
    for (const auto& r : records_)
        items.push_back({r.get(), r->Size});
    List_.Clear();
    List_.AddInOrder(items);
}

void TScanThread::FindDuplicates()
{
    TComparePhase phase(state_, List_, problems_);
    phase.Run();
    bytesRead_ = phase.BytesRead();
}

}  // namespace zendrik
