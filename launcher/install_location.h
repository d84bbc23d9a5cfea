#pragma once
// Where the installed Zendrik lives: the machine-wide application-data folder, the maker's folder,
// the product's folder and the program file. Paths are kept as bytes.

#include <string>
#include <string_view>

namespace zendrik::launcher {

// $ZENDRIK_COMMON_APPDATA, or /opt when it is unset or empty.
std::string commonAppDataFolder();

// folder + "Quorval/Zendrik - Twinbane/zendrik", with exactly one '/' after folder.
std::string installedProgramPath(std::string_view appDataFolder);

// True only for an existing regular file (or a link to one); a folder, a missing or unreadable path is false.
bool isExistingFile(const std::string& path);

}  // namespace zendrik::launcher
