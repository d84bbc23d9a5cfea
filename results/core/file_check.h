#pragma once
// Whether a file on the disk is still the one a search compared, and which file a path is.

#include <cstdint>
#include <optional>
#include <string>

#include "file_data.h"

namespace zendrik::results {

enum class FileChange {
    Same,     // size and modification time as the search saw them
    Gone,     // nothing there, or nothing that can be examined
    Changed,  // another size, another modification time, or no longer a file
};

// Compares what the record's path names now (links followed) with the record.
FileChange CheckFileUnchanged(const TFileData& record);

// A file as the system knows it, whatever path leads to it.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what the path names (links followed); nothing when it cannot be examined.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace zendrik::results
