#include "file_check.h"

#include "dos_time.h"

#include <sys/stat.h>

namespace zendrik::results {

FileChange CheckFileUnchanged(const TFileData& record)
{
    struct stat st {};
    if (stat(record.FullPath().c_str(), &st) != 0)
        return FileChange::Gone;
    // The search keeps the modification time as it packed it, in 2-second steps.
    const bool same = S_ISREG(st.st_mode) && st.st_size == record.Size && PackDosDateTime(st.st_mtime) == record.Age;
    return same ? FileChange::Same : FileChange::Changed;
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace zendrik::results
