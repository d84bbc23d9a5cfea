#pragma once
// zendrik-cli --dedupe: the search's groups, the kept file of each chosen by the --keep rule,
// every other file made one with it (shared storage or a hard link) by the plan and executor
// the window's commands use, and a line for what was done and for each file left as it was.

#include <functional>

#include "cli/options.h"
#include "cli/output_buffer.h"
#include "engine/search_run.h"

namespace zendrik::cli {

// Acts on the outcome's groups (taking them over) and writes what it did, or with --dry-run what
// it would do; `stopped` is asked before each file. True when a file was, or would be, left as
// it was.
bool RunDedupe(const CliOptions& options, SearchOutcome& outcome, OutputBuffer& out,
               const std::function<bool()>& stopped);

}  // namespace zendrik::cli
