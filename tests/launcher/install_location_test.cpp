/*
 * Covers how the installed program's path is built: the base folder comes from an environment
 * variable or falls back to /opt, the fixed part is appended, and a separate check tells whether a
 * path leads to a file. Each test walks a table of cases and names the failing one in its message.
 */
#include "launcher/install_location.h"
#include "tests/launcher/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace launcher_test {
namespace {

using zendrik::launcher::commonAppDataFolder;
using zendrik::launcher::installedProgramPath;
using zendrik::launcher::isExistingFile;

TEST(InstalledProgramPath, PutsExactlyOneSeparatorBeforeTheMakersFolder)
{
    const struct {
        std::string folder;
        std::string expected;
    } cases[] = {
        {"/opt", "/opt/Quorval/Zendrik - Twinbane/zendrik"},
        {"/opt/", "/opt/Quorval/Zendrik - Twinbane/zendrik"},
        {"/", "/Quorval/Zendrik - Twinbane/zendrik"},
        // Not valid UTF-8: the bytes pass through untouched.
        {"/srv/d\xE9j\xE0 vu", "/srv/d\xE9j\xE0 vu/Quorval/Zendrik - Twinbane/zendrik"},
    };
    // "/opt" and "/opt/" must give the same path, and "/" must not lead to a double slash at the
    // front.
    for (const auto& c : cases)
        EXPECT_EQ(installedProgramPath(c.folder), c.expected) << c.folder;
}

TEST(CommonAppDataFolder, ComesFromTheEnvironmentElseOpt)
{
    const struct {
        std::optional<std::string> variable;
        std::string expected;
    } cases[] = {
        {"/srv/shared data", "/srv/shared data"},
        {std::nullopt, "/opt"},
        {"", "/opt"},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so that every case meets its own value. An empty variable has to
        // count as unset.
        ScopedEnv env("ZENDRIK_COMMON_APPDATA", c.variable);
        EXPECT_EQ(commonAppDataFolder(), c.expected) << c.variable.value_or("(unset)");
    }
}

TEST(IsExistingFile, CountsOnlyFilesAndLinksToFiles)
{
    namespace fs = std::filesystem;
    TempAppData temp;
    const std::string file = temp.folder() + "/file";
    std::ofstream(file) << "x";
    fs::create_directory(temp.folder() + "/folder");
    fs::create_symlink(file, temp.folder() + "/link to file");
    // A link can be made to a target that does not exist. Its row expects false while "link to
    // file" expects true, so the check has to follow links.
    fs::create_symlink(temp.folder() + "/gone", temp.folder() + "/dangling link");

    const struct {
        std::string name;
        bool expected;
    } cases[] = {
        {"file", true}, {"link to file", true}, {"folder", false}, {"missing", false}, {"dangling link", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isExistingFile(temp.folder() + "/" + c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace launcher_test
