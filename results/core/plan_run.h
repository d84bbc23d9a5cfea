#pragma once
// Carries a plan out, file by file, for every command alike: right before a file is taken, a
// copy that stays of its group is looked at on the disk once more (a group whose copies that
// stay went or changed meanwhile loses nothing more); the file itself is reached through its
// folder, never a path resolved again, and acted on only while it is the file the search
// compared.

#include <functional>
#include <string>
#include <vector>

#include "results/core/file_check.h"
#include "results/core/removal_plan.h"

namespace zendrik::results {

// The copy that stays of a file's group, open in its folder and found intact right before the
// deed; both null for a copy and for a group that goes whole. A deed whose own act moves the
// kept copy's status change time (a new link does) writes the new time into its record, once it
// has found the kept copy otherwise untouched, so that the next file still finds it intact.
struct KeptCopy {
    const FolderFile* file = nullptr;
    FileData* record = nullptr;
};

// Does the command's deed on one file whose folder is open and whose entry was just found
// unchanged; the error log's row when it failed, empty when done.
using FileDeed = std::function<std::string(const FolderFile& file, const FileData& record, const KeptCopy& kept)>;

struct PlanOutcome {
    PNodeArray done;                // the files acted on, in the plan's order
    std::vector<std::string> rows;  // the error log's rows, in order
};

// Runs the deed over the plan's files; a file that is a copy that stays under another path is
// done already for an act that joins a kept copy. `afterEach` is called before the first file and after each
// with the count of files handled so far, and stops the run by returning false.
PlanOutcome CarryOutPlan(const FilePlan& plan, const FileDeed& deed,
                         const std::function<bool(size_t handled)>& afterEach);

}  // namespace zendrik::results
