#include "exit_code.h"

#include <gtest/gtest.h>

namespace zendrik::cli {
namespace {

TEST(ExitCode, ByWhatHappened) {
  struct Case {
    RunResult result;
    ExitCode code;
  };
  const Case cases[] = {
      {{false, false, false}, exitDone},
      {{false, false, true}, exitPathMissing},
      {{false, true, true}, exitWriteFailed},
      {{true, false, true}, exitInterrupted},
      {{true, true, false}, exitInterrupted},
  };
  for (const auto& c : cases) EXPECT_EQ(ExitCodeOf(c.result), c.code);
}

}  // namespace
}  // namespace zendrik::cli
