#include "results/core/delete_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zendrik {

std::error_code RemoveRecordedFile(const results::FolderFile& file, const FileData& record)
{
    if (const std::error_code refused = results::RecheckFailure(file, record))
        return refused;
    if (unlinkat(file.folder.Get(), file.name.c_str(), 0) != 0)
        return {errno, std::generic_category()};
    return {};
}

}  // namespace zendrik
