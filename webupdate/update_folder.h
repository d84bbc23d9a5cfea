#pragma once
// Where the update files live: the product's data folder when the process could
// make it its current folder, else the program's own folder.

#include <filesystem>

namespace zendrik::update {

// $ZENDRIK_COMMON_APPDATA (else /opt) + "/Quorval/Zendrik - Twinbane/".
std::filesystem::path ProductDataFolder();
// The running program file and its folder (with a trailing separator).
std::filesystem::path ExeFile();
std::filesystem::path ExeFolder();

// DataFolder when it is a folder the process may enter; otherwise ExeFolder. The
// current folder stays as it is.
std::filesystem::path ChooseUpdateFolder(const std::filesystem::path& dataFolder,
                                         const std::filesystem::path& exeFolder);

}  // namespace zendrik::update
