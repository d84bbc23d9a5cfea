/*
 * Checks which exit code stands for a run in which several things went wrong at once: interruption
 * outranks a failed write, that a missing path, and that an incomplete search, while no flag set
 * means done.
 */
#include "cli/exit_code.h"

#include <gtest/gtest.h>

namespace zendrik::cli {
namespace {

TEST(ExitCode, ByWhatHappened)
{
    struct Case {
        RunResult result;
        ExitCode code;
    };
    const Case cases[] = {
        {{false, false, false, false}, exitDone},      {{false, false, true, false}, exitPathMissing},
        {{false, false, false, true}, exitIncomplete}, {{false, false, true, true}, exitPathMissing},
        {{false, true, true, true}, exitWriteFailed},  {{true, false, true, true}, exitInterrupted},
        {{true, true, false, false}, exitInterrupted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExitCodeOf(c.result), c.code);
}

}  // namespace
}  // namespace zendrik::cli
