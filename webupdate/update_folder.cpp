#include "webupdate/update_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

fs::path withTrailingSeparator(fs::path p)
{
    // An empty path stays empty, because adding "/" would turn it into the root folder.
    if (!p.empty() && !p.native().ends_with('/'))
        p += "/";
    return p;
}

}  // namespace

fs::path ProductDataFolder()
{
    const char* common = std::getenv("ZENDRIK_COMMON_APPDATA");
    const fs::path root = common && *common ? common : "/opt";
    return withTrailingSeparator(root) / "Quorval" / "Zendrik - Twinbane/";
}

fs::path ExeFile()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

fs::path ExeFolder()
{
    return withTrailingSeparator(ExeFile().parent_path());
}

fs::path ChooseUpdateFolder(const fs::path& dataFolder, const fs::path& exeFolder)
{
    // A folder the process could enter, tested without entering it: the current folder is the
    // user's, and relative paths given on the command line are taken from it.
    std::error_code error;
    if (!dataFolder.empty() && fs::is_directory(dataFolder, error) && ::access(dataFolder.c_str(), X_OK) == 0)
        return withTrailingSeparator(dataFolder);
    return withTrailingSeparator(exeFolder);
}

}  // namespace zendrik::update
