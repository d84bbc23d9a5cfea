#pragma once
// Where the update files live: the product's data folder when the process can
// make it its current folder, else the program's own folder.

#include <filesystem>

namespace zendrik::update {

// $ZENDRIK_COMMON_APPDATA (else /opt) + "/Quorval/Zendrik - Twinbane/".
std::filesystem::path ProductDataFolder();
// The running program file and its folder (with a trailing separator).
std::filesystem::path ExeFile();
std::filesystem::path ExeFolder();

// Changes into DataFolder and returns it when that works (the process keeps it
// as its current folder); otherwise returns ExeFolder unchanged.
std::filesystem::path ChooseUpdateFolder(const std::filesystem::path& dataFolder,
                                         const std::filesystem::path& exeFolder);

}  // namespace zendrik::update
