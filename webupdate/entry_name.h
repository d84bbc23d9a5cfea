#pragma once
// Turns an entry's stored name into a path below the destination folder.

#include <optional>
#include <string>

namespace zendrik::update {

// The name as UTF-8 with "/" between folders and "." and ".." steps resolved, or
// nothing when the name could reach outside the destination: an absolute or UNC
// name, a drive letter or any ':', a NUL, a ".." above the top, broken UTF-16,
// a name that names no file (empty, or ending in a separator), or one with a part
// that ends in the backup suffix (the name of another file's backup).
std::optional<std::string> safeEntryPath(const std::u16string& name);

// The name as UTF-8 text for display; broken code units become U+FFFD.
std::string entryNameText(const std::u16string& name);

}  // namespace zendrik::update
