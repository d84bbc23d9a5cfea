/*
 * Unlinks one name, so a symbolic link goes itself and its target stays.
 */
#include "delete_file.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zendrik {

std::string DeleteFileForced(const std::string& path)
{
    if (unlink(path.c_str()) == 0)
        return {};
    return std::system_category().message(errno);
}

}  // namespace zendrik
