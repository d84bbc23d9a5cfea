#pragma once
// The one-line progress that zendrik-cli keeps on a terminal while it searches.

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/project_state.h"
#include "engine/search_run.h"

namespace zendrik::cli {

// Phase, percentage (while comparing, once above 0), files indexed, elapsed time and, while
// comparing, the two names being compared, shortened from the front so the line fits `width`
// columns without touching the last one.
std::string ProgressLine(const ProgressSnapshot& snapshot, size_t width);

// Redraws the line in place on a terminal stream.
class TerminalProgress {
public:
    explicit TerminalProgress(std::FILE* terminal) : terminal_(terminal) {}
    void Draw(const ProgressSnapshot& snapshot);
    // The last state, left standing on its own line.
    void Finish(const ProgressSnapshot& snapshot);

private:
    std::FILE* terminal_;
};

}  // namespace zendrik::cli
