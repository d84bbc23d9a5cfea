// The real zendrik-launcher, run as a process against a temporary application-data folder.

#include "tests/launcher/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace launcher_test {
namespace {

TEST(LauncherProgram, StartsTheInstalledProgramWithoutItsOwnArgumentsAndEndsWithoutWaitingForIt)
{
    TempAppData temp;
    temp.installStandIn();
    ScopedEnv appData("ZENDRIK_COMMON_APPDATA", temp.folder());
    ScopedEnv record("ZENDRIK_STAND_IN_RECORD", temp.recordPath());
    ScopedEnv hold("ZENDRIK_STAND_IN_HOLD", temp.holdPath());

    const ProcessResult result = runProgram(LAUNCHER_PROGRAM, {"--help", "two words", temp.programPath()});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "");

    // The launcher has ended while the program it started still waits to be released.
    EXPECT_FALSE(std::filesystem::exists(temp.recordPath()));
    std::ofstream(temp.holdPath()) << "go";
    EXPECT_EQ(waitForFile(temp.recordPath()), detachedWithoutArguments);
}

TEST(LauncherProgram, WithoutAnInstallationItAsksForReinstallAndKeepsTheLineOnScreenForTenSeconds)
{
    TempAppData temp;
    ScopedEnv appData("ZENDRIK_COMMON_APPDATA", temp.folder());

    const auto before = std::chrono::steady_clock::now();
    const ProcessResult result = runProgram(LAUNCHER_PROGRAM, {});
    const auto lasted = std::chrono::steady_clock::now() - before;

    EXPECT_EQ(result.output, "Error! Please reinstall Zendrik.\n");
    EXPECT_EQ(result.exitStatus, 255);  // -1 as an exit status
    EXPECT_GE(lasted, std::chrono::seconds(10));
}

}  // namespace
}  // namespace launcher_test
