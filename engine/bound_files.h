#pragma once
// Files bound over another name by a bind mount. Such a file has one link and yet two names
// a walk can meet; these are the only files besides hard-linked and chosen ones that can be
// reached twice, so only they need remembering.

#include <sys/types.h>

#include <set>
#include <utility>

namespace zendrik {

using FileId = std::pair<dev_t, ino_t>;

// Device and inode of every regular file that is itself a mount point in this process's view
// of the mounts; empty where the system does not list its mounts.
std::set<FileId> BoundFiles();

}  // namespace zendrik
