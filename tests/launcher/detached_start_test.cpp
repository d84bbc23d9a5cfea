#include "launcher/detached_start.h"
#include "tests/launcher/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>

namespace launcher_test {
namespace {

using zendrik::launcher::startDetached;

TEST(StartDetached, StartsTheProgramAloneInItsOwnSession)
{
    TempAppData temp;
    temp.installStandIn();
    // Set before the start, so that the new program can inherit it.
    ScopedEnv record("ZENDRIK_STAND_IN_RECORD", temp.recordPath());
    ScopedEnv noHold("ZENDRIK_STAND_IN_HOLD", std::nullopt);
    // Opened without O_CLOEXEC, so it would pass into the new program unless the start prevents
    // it.
    const UniqueFd inheritable(open("/dev/null", O_RDONLY));
    ASSERT_GE(inheritable.get(), 0);

    ASSERT_TRUE(startDetached(temp.programPath()));
    EXPECT_EQ(waitForFile(temp.recordPath()), detachedWithoutArguments);
}

TEST(StartDetached, ReportsWhatCannotBeStarted)
{
    namespace fs = std::filesystem;
    TempAppData temp;
    const std::string plainFile = temp.folder() + "/not a program";
    std::ofstream(plainFile) << "text";
    // Without an execute bit the system refuses to run the file, even for root.
    fs::permissions(plainFile, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(temp.folder() + "/folder");

    for (const char* name : {"missing", "not a program", "folder"})
        EXPECT_FALSE(startDetached(temp.folder() + "/" + name)) << name;
}

}  // namespace
}  // namespace launcher_test
