#pragma once
// How zendrik-cli ends.

namespace zendrik::cli {

enum ExitCode : int {
    exitDone = 0,
    exitWriteFailed = 1,
    exitUsage = 2,
    exitPathMissing = 3,
    exitIncomplete = 4,     // something could not be read (the groups may lack files), or --dedupe left a file
    exitInterrupted = 130,  // 128 + SIGINT, as shells report it
};

struct RunResult {
    bool interrupted = false;
    bool writeFailed = false;
    bool pathMissing = false;
    bool incomplete = false;
};

// A stop by Ctrl-C wins over a failed write, which wins over a missing path, which wins over
// an incomplete search.
ExitCode ExitCodeOf(const RunResult& result);

}  // namespace zendrik::cli
