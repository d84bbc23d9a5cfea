#include "launcher/install_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zendrik::launcher {

std::string commonAppDataFolder()
{
    const char* folder = std::getenv("ZENDRIK_COMMON_APPDATA");
    return folder && *folder ? folder : "/opt";
}

std::string installedProgramPath(std::string_view appDataFolder)
{
    std::string path(appDataFolder);
    if (!path.ends_with('/'))
        path += '/';
    return path + "Quorval/Zendrik - Twinbane/zendrik";
}

bool isExistingFile(const std::string& path)
{
    // The error_code overload: a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace zendrik::launcher
