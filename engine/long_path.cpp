#include "engine/long_path.h"

#include <fcntl.h>

#include <cerrno>
#include <climits>

#include "base/files/unique_fd.h"

namespace zendrik {

int OpenLongPath(const std::string& path, int flags)
{
    if (path.size() < PATH_MAX)
        return open(path.c_str(), flags);
    UniqueFd folder;
    size_t from = 0;
    while (path.size() - from >= PATH_MAX) {
        // The longest piece that ends at a separator and fits; a piece that starts the path keeps
        // its leading '/'.
        const size_t cut = path.rfind('/', from + PATH_MAX - 2);
        if (cut == std::string::npos || cut < from || (cut == from && from > 0)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const std::string piece = cut == 0 ? std::string("/") : path.substr(from, cut - from);
        const int next = openat(folder.Get() >= 0 ? folder.Get() : AT_FDCWD, piece.c_str(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0)
            return -1;
        folder.Reset(next);
        from = cut + 1;
    }
    return openat(folder.Get() >= 0 ? folder.Get() : AT_FDCWD, path.c_str() + from, flags);
}

}  // namespace zendrik
