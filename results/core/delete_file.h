#pragma once
// Removing one file for good.

#include <string>

namespace zendrik {

// Removes the file at `path` (its exact bytes). Here a file's removal is decided by the
// permissions of its folder, never by the file's own mode: a read-only file goes like any
// other, and nothing is changed to make room, so a file that cannot go stays exactly as it
// was. Empty on success, else the system's reason.
std::string DeleteFileForced(const std::string& path);

}  // namespace zendrik
