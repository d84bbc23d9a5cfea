#pragma once
// Builds an update package from files on disk.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zendrik::package {

struct PackageSource {
    std::u16string Name;         // the entry's name inside the package
    std::filesystem::path File;  // where its content comes from
};

// Writes the package through a temporary file next to Out. Throws
// std::runtime_error when a source cannot be read or Out cannot be written.
void writePackage(const std::filesystem::path& out, uint8_t method, const std::vector<PackageSource>& sources);

// The sources for files and folders named relative to the current folder:
// folders are walked (in name order), names keep "\" between their parts.
// Throws std::runtime_error for names a package cannot carry.
std::vector<PackageSource> sourcesFromArguments(const std::vector<std::string>& arguments);

// Method names ("stored", "zlib", "bzip2", "lzma") or their codes 0 to 3.
bool parseMethod(const std::string& text, uint8_t& method);
const char* methodName(uint8_t method);

}  // namespace zendrik::package
