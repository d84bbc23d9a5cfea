/*
 * Opens one root folder and reaches what lies below it through descriptors rather than by path.
 * One private walk steps from folder to folder; openParent runs it making missing folders, and
 * wayIsClear runs it changing nothing. Writers pair openParent with leafOf, which names the entry
 * inside the returned folder.
 */
#include "webupdate/target_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <system_error>

namespace zendrik::update {

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

TargetFolder::TargetFolder(const std::filesystem::path& root) : Root_(root)
{
    std::filesystem::create_directories(root);
    Fd_ = UniqueFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!Fd_)
        throw std::system_error(errno, std::generic_category(), root.string());
}

UniqueFd TargetFolder::walk(const std::string& relative, bool create, int& error) const
{
    error = 0;
    // A duplicate, so the caller can close the result while Fd_ stays open for the next walk.
    UniqueFd folder(::dup(Fd_.Get()));
    if (!folder) {
        error = errno;
        return folder;
    }
    // Only parts followed by a slash are opened: "a/b/c" opens "a", then "b", and leaves "c"
    // alone. A bare "c" returns the root.
    for (size_t start = 0, slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1) {
        const std::string part = relative.substr(start, slash - start);
        UniqueFd next(::openat(folder.Get(), part.c_str(), FolderFlags));
        if (!next && errno == ENOENT && create) {
            // EEXIST is accepted because another process may have made the entry meanwhile; the
            // reopening below still refuses a link or file.
            if (::mkdirat(folder.Get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
                error = errno;
                return UniqueFd();
            }
            next = UniqueFd(::openat(folder.Get(), part.c_str(), FolderFlags));
        }
        if (!next) {
            error = errno;  // ELOOP or ENOTDIR: a link or a file in the way
            return next;
        }
        folder = std::move(next);
    }
    return folder;
}

UniqueFd TargetFolder::openParent(const std::string& relative) const
{
    int error = 0;
    UniqueFd folder = walk(relative, true, error);
    if (!folder)
        throw std::system_error(error, std::generic_category(), relative);
    return folder;
}

bool TargetFolder::wayIsClear(const std::string& relative) const
{
    int error = 0;
    const UniqueFd folder = walk(relative, false, error);
    // A missing part is clear, since openParent can create it.
    return folder || error == ENOENT;
}

uint64_t TargetFolder::freeSpace() const
{
    struct statvfs fs {};
    if (::fstatvfs(Fd_.Get(), &fs) != 0)
        return 0;
    // Widened before multiplying, so the product is computed in 64 bits.
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

std::string leafOf(const std::string& relative)
{
    const size_t slash = relative.rfind('/');
    return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

}  // namespace zendrik::update
