#include "scan_thread.h"

#include "folder_walk.h"
#include "protected_prefixes.h"
#include "run_compare.h"

namespace zendrik {

TScanThread::TScanThread(TOperationState& state) : state_(state) {}

TScanThread::~TScanThread() { WaitFor(); }

void TScanThread::Start() { thread_ = std::thread(&TScanThread::Execute, this); }

void TScanThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

// Whatever fails inside the worker, even running out of memory, ends the phase it happens in
// and never the finish notification: the window waits for it.
void TScanThread::Execute() {
  state_.ThreadWorking = true;
  FStatus = tsIndexFiles;
  try {
    Walk();
  } catch (...) {
  }
  try {
    BuildIndex();
  } catch (...) {
    List_.Clear();
  }
  FStatus = tsCompareFiles;
  Notify(OnProgress);
  try {
    FindDuplicates();
  } catch (...) {
  }
  Notify(OnFinished);
  state_.ThreadWorking = false;
  FStatus = tsIdle;
}

void TScanThread::Notify(const TNotifyEvent& event) {
  if (!event) return;
  try {
    event(*this);
  } catch (...) {
  }
}

void TScanThread::Walk() {
  const TProtectedPrefixes ignore(Ignore);
  TFolderWalk walk(state_, ignore, records_);
  walk.Run(FileList);
}

void TScanThread::BuildIndex() {
  std::vector<TIDSortedListItem<TFileData>> items;
  items.reserve(records_.size());
  for (const auto& r : records_) items.push_back({r.get(), r->Size});
  List_.Clear();
  List_.AddInOrder(items);
}

void TScanThread::FindDuplicates() {
  TRunComparer comparer(state_);
  const int32_t count = List_.Count();
  int32_t groupCounter = 0;
  int32_t runStart = 0;
  std::vector<TFileData*> run;
  for (int32_t i = 0; i < count; ++i) {
    if (PausePoint(state_)) break;
    if (i + 1 < count && List_.GetID(i + 1) == List_.GetID(i)) continue;

    if (runStart != i) {
      run.clear();
      for (int32_t k = runStart; k <= i; ++k) run.push_back(List_.GetData(k));
      try {
        for (const auto& members : comparer.Compare(run)) {
          for (uint32_t m : members) {
            run[m]->kind = kindDuplicate;
            run[m]->gID = groupCounter;
          }
          std::lock_guard hold(state_.SearchLock);
          state_.FilesFound += int32_t(members.size());
          state_.DuplicateSize += run.front()->Size * int64_t(members.size());
          ++groupCounter;
        }
      } catch (...) {
        std::this_thread::yield();
      }
      bytesRead_ = comparer.BytesRead();
      if (comparer.Stopped()) break;
    }
    runStart = i + 1;
    std::lock_guard hold(state_.SearchLock);
    state_.FilesRead = i + 1;
  }
}

}  // namespace zendrik
