/*
 * Reduces the flags of a finished run to one exit status; the first flag found set decides.
 */
#include "cli/exit_code.h"

namespace zendrik::cli {

ExitCode ExitCodeOf(const RunResult& result)
{
    if (result.interrupted)
        return exitInterrupted;
    if (result.writeFailed)
        return exitWriteFailed;
    if (result.pathMissing)
        return exitPathMissing;
    if (result.incomplete)
        return exitIncomplete;
    return exitDone;
}

}  // namespace zendrik::cli
