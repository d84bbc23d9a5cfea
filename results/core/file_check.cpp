#include "results/core/file_check.h"

#include "engine/file_identity.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ranges>
#include <string_view>
#include <vector>

namespace zendrik::results {

namespace {

// The folder that is acted in: readable, so that it can be flushed to the disk.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// A folder on the way: only passed through, which needs no right to list it.
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The kernel's own walk that refuses every link on the way; -1 with ENOSYS on a kernel without
// it (or EPERM where a sandbox filters the call).
int OpenResolvingNoLinks(const std::string& folder)
{
    open_how how{};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how));
}

// One name at a time from the root, none of them a link: for kernels without that walk and for
// paths longer than one call takes.
UniqueFd OpenNameByName(const std::string& folder)
{
    UniqueFd at(open("/", kPassFlags));
    std::vector<std::string> names;
    for (const auto piece : std::views::split(std::string_view(folder), '/'))
        if (!piece.empty())
            names.emplace_back(piece.begin(), piece.end());
    if (names.empty())
        return UniqueFd(open("/", kFolderFlags));
    for (size_t i = 0; i < names.size() && at.Get() >= 0; ++i) {
        const int flags = (i + 1 == names.size() ? kFolderFlags : kPassFlags) | O_NOFOLLOW;
        at.Reset(openat(at.Get(), names[i].c_str(), flags));
    }
    return at;
}

// 0 with the entry's status taken without following a link, else why it cannot be looked at.
int LookAt(const FolderFile& file, struct stat& st)
{
    if (file.folder.Get() < 0)
        return file.error != 0 ? file.error : EBADF;
    return fstatat(file.folder.Get(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

}  // namespace

UniqueFd OpenFolderNoFollow(const std::string& folder)
{
    if (folder.empty() || folder.front() != '/' || folder.back() != '/') {
        errno = EINVAL;
        return UniqueFd();
    }
    if (folder.size() < PATH_MAX) {
        UniqueFd fd(OpenResolvingNoLinks(folder));
        if (fd.Get() >= 0 || (errno != ENOSYS && errno != EPERM))
            return fd;
    }
    return OpenNameByName(folder);
}

FolderFile OpenRecordedFile(const FileData& record)
{
    FolderFile file;
    file.name = record.Name;
    file.folder = OpenFolderNoFollow(record.Dir());
    if (file.folder.Get() < 0) {
        file.error = errno;
        return file;
    }
    file.change = RecheckInFolder(file, record);
    return file;
}

FileChange RecheckInFolder(const FolderFile& file, const FileData& record)
{
    struct stat st {};
    if (LookAt(file, st) != 0)
        return FileChange::Gone;
    return IsRecordedFile(st, record) ? FileChange::Same : FileChange::Changed;
}

std::error_code RecheckFailure(const FolderFile& file, const FileData& record)
{
    struct stat st {};
    if (const int error = LookAt(file, st))
        return {error, std::generic_category()};
    if (!IsRecordedFile(st, record))
        return {ESTALE, std::generic_category()};
    return {};
}

FileChange CheckFileUnchanged(const FileData& record)
{
    return OpenRecordedFile(record).change;
}

}  // namespace zendrik::results
