#pragma once
// Carries a plan out, file by file, for every command alike: right before a file is taken, a
// copy that stays of its group is looked at on the disk once more (a group whose copies that
// stay went or changed meanwhile loses nothing more); the file itself is reached through its
// folder, never a path resolved again, and acted on only while it is the file the search
// compared.

#include <functional>
#include <string>
#include <vector>

#include "file_check.h"
#include "removal_plan.h"

namespace zendrik::results {

// Does the command's deed on one file whose folder is open and whose entry was just found
// unchanged; the error log's row when it failed, empty when done.
using FileDeed = std::function<std::string(const TFolderFile& file, const TFileData& record)>;

struct PlanOutcome {
    PNodeArray done;                // the files acted on, in the plan's order
    std::vector<std::string> rows;  // the error log's rows, in order
};

// Runs the deed over the plan's files; `afterEach` is called before the first file and after each
// with the count of files handled so far, and stops the run by returning false.
PlanOutcome CarryOutPlan(const FilePlan& plan, const FileDeed& deed,
                         const std::function<bool(size_t handled)>& afterEach);

}  // namespace zendrik::results
