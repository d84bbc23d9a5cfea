#pragma once
// Opening a path of any length. The system takes at most PATH_MAX bytes in one call; a longer
// path is opened a piece at a time, each piece relative to the folder the one before opened,
// so that whatever depth the file system holds can be reached.

#include <string>

namespace zendrik {

// open(2) with these flags on the whole path: a descriptor, or -1 with errno set. Only the
// last piece sees the flags; the folders on the way are followed as open(2) follows them.
int OpenLongPath(const std::string& path, int flags);

}  // namespace zendrik
