#include "engine/compared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <algorithm>

#include "engine/file_identity.h"

namespace zendrik {

bool ComparedFile::Open(const FileData& file, DescriptorWait& wait)
{
    record_ = &file;
    vanished_ = false;
    const int fd = wait.Open(file.FullPath(), kOpenFlags);
    error_ = fd >= 0 ? 0 : errno;
    fd_.Reset(fd);
    return fd >= 0;
}

void ComparedFile::Adopt(UniqueFd fd, const FileData& file)
{
    fd_ = std::move(fd);
    record_ = &file;
    error_ = 0;
    vanished_ = false;
}

bool ComparedFile::ReadAt(int64_t offset, char* buffer, size_t len)
{
    error_ = 0;
    const bool last = offset + int64_t(len) >= record_->Size;
    while (len > 0) {
        const ssize_t got = pread(fd_.Get(), buffer, len, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error_ = errno;
        if (got <= 0)
            return false;
        buffer += got;
        offset += got;
        len -= size_t(got);
    }
    return !last || EndsAtIndexedSize(offset);
}

void ComparedFile::WillRead(int64_t offset, int64_t len) const
{
    // Only a hint: where it is refused, the read itself fetches the bytes.
    posix_fadvise(fd_.Get(), offset, len, POSIX_FADV_WILLNEED);
}

std::optional<bool> ComparedFile::ReadAtFromMemory(int64_t offset, char* buffer, size_t len)
{
    error_ = 0;
    if (ReadWithoutWaiting(offset, buffer, len) != ssize_t(len))
        return std::nullopt;
    return offset + int64_t(len) < record_->Size || EndsAtIndexedSize(offset + int64_t(len));
}

bool ComparedFile::InMemory(int64_t offset) const
{
    std::array<char, 4096> probe;
    const size_t len = size_t(std::min<int64_t>(probe.size(), record_->Size - offset));
    return ReadWithoutWaiting(offset, probe.data(), len) == ssize_t(len);
}

ssize_t ComparedFile::ReadWithoutWaiting(int64_t offset, char* buffer, size_t len) const
{
    iovec into{buffer, len};
    ssize_t got;
    do
        got = preadv2(fd_.Get(), &into, 1, offset, RWF_NOWAIT);
    while (got < 0 && errno == EINTR);
    return got;
}

// One look at the file tells both whether it is still the file the walk recorded, untouched
// since (which a write of the same size with its time put back is not), and whether it still
// has a name. A file that claims to be empty may deliver bytes all the same (pseudo-files do),
// so there one byte more is asked for.
bool ComparedFile::EndsAtIndexedSize(int64_t end)
{
    struct stat st {};
    if (fstat(fd_.Get(), &st) != 0) {
        error_ = errno;
        return false;
    }
    vanished_ = st.st_nlink == 0;
    if (!IsRecordedFile(st, *record_))
        return false;
    if (record_->Size > 0)
        return true;
    char extra;
    ssize_t beyond;
    do
        beyond = pread(fd_.Get(), &extra, 1, end);
    while (beyond < 0 && errno == EINTR);
    if (beyond < 0)
        error_ = errno;
    return beyond == 0;
}

}  // namespace zendrik
