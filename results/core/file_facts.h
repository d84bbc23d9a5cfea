#pragma once
// What the properties dialog shows of a file, read by the path's bytes.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace zendrik::results {

struct FileFacts {
    int64_t size = 0;
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::time_t changed = 0;             // the entry's status last changed
    std::optional<std::time_t> created;  // where the file system keeps it
    std::string owner;                   // user name, or the number without one
    std::string group;
    uint32_t mode = 0;  // type and permission bits of stat
};

// The facts of the entry a path names (links followed); nothing when there is none.
std::optional<FileFacts> ReadFileFacts(const std::string& path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// "-rw-r--r--" and its kin, as a file manager's list shows them.
std::string PermissionText(uint32_t mode);

}  // namespace zendrik::results
