#pragma once
// The compare phase of a search: every run of equal sizes in the index is split into groups
// of identical files, runs side by side on all cores, and the results are taken over strictly
// in index order, so group numbers are those of comparing one run after the other.

#include <cstdint>
#include <utility>

#include "engine/duplicate_groups.h"
#include "engine/file_data.h"
#include "engine/id_sorted_list.h"
#include "engine/problem_sink.h"
#include "engine/project_state.h"

namespace zendrik {

class ComparePhase {
public:
    ComparePhase(OperationState& state, const IDSortedList<FileData>& list, ProblemSink& problems,
                 GroupFound found = {})
        : state_(state),
          list_(list),
          problems_(problems),
          found_(std::move(found))
    {
    }

    // Marks the members of each group (kind 3, gID from 0 on) and the unreadable files (kind 1),
    // and keeps FilesRead, FilesFound and DuplicateSize up to date. After a stop request the
    // runs already compared keep their groups. A run whose comparison fails leaves all its files
    // unreadable, each with a problem; when every comparing thread has failed, the runs left
    // are unreadable too and the phase is a problem of its own, with FilesRead where it stopped.
    // Each group, once marked, is told to `found`.
    void Run();
    uint64_t BytesRead() const { return bytesRead_; }

private:
    OperationState& state_;
    const IDSortedList<FileData>& list_;
    ProblemSink& problems_;
    const GroupFound found_;
    uint64_t bytesRead_ = 0;
};

}  // namespace zendrik
