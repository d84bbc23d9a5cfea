/*
 * Opens the path once and makes every later check and read through that descriptor, so a path
 * replaced meanwhile cannot change which file is judged. An empty regular file gives empty bytes
 * and no error, so success shows in the error text alone.
 */
#include "results/core/picture_file.h"

#include "base/files/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zendrik::results {

namespace {

PictureFileBytes failure(std::string error)
{
    return {{}, std::move(error)};
}

}  // namespace

PictureFileBytes ReadPictureFile(const std::string& path, size_t maxBytes)
{
    // Non-blocking, so that opening a pipe with a picture's name returns at once.
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0)
        return failure(errno == ENOENT ? kFileDoesNotExist : std::strerror(errno));
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0)
        return failure(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return failure("Not a regular file");
    // Checked before the buffer is allocated; a file of exactly maxBytes still passes.
    if (size_t(status.st_size) > maxBytes)
        return failure("Too large for a preview");
    PictureFileBytes result;
    result.bytes.resize(size_t(status.st_size));
    size_t done = 0;
    // A read may return fewer bytes than asked for, so the next one continues at done; bytes
    // appended after fstat are left out.
    while (done < result.bytes.size()) {
        const ssize_t got = read(fd.Get(), result.bytes.data() + done, result.bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(std::strerror(errno));
        if (got == 0)
            break;  // the file shrank while being read
        done += size_t(got);
    }
    // Cuts the zero bytes that the first resize left when the file ended early.
    result.bytes.resize(done);
    return result;
}

}  // namespace zendrik::results
