#pragma once
// One file opened for comparison: reached without following a link, and holding exactly the
// indexed number of bytes.

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/descriptor_budget.h"
#include "engine/file_data.h"
#include "base/files/unique_fd.h"

namespace zendrik {

class ComparedFile {
public:
    // Non-blocking, so that a pipe put in the file's place cannot hang the search.
    static constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

    // False when the file cannot be opened; Error() then says why. A process out of descriptors
    // waits for some to be given back as `wait` allows.
    bool Open(const FileData& file, DescriptorWait& wait);
    // Takes over a descriptor of the file opened elsewhere, as Open would have opened it.
    void Adopt(UniqueFd fd, const FileData& file);
    // True only when exactly len bytes were delivered from offset, and, for the block that
    // reaches the indexed size, when the file ends there and is still the recorded file: a file
    // that shrank, grew or was written to since it was indexed, or that is no longer that regular
    // file, never reads as complete. On false, Error() is the system's error number, or 0 when
    // the file has changed.
    bool ReadAt(int64_t offset, char* buffer, size_t len);
    // ReadAt where the bytes are all in memory already; nothing, without waiting, where some
    // would have to come from a disk (or where the system cannot tell).
    std::optional<bool> ReadAtFromMemory(int64_t offset, char* buffer, size_t len);
    // Tells the system that len bytes from offset are read soon, so that they are fetched from
    // the disk alongside the reads before them instead of one after the other.
    void WillRead(int64_t offset, int64_t len) const;
    // The look ReadAt takes after the block that reaches the indexed size, taken again: for a
    // file whose last block was read before the bytes in between.
    bool StillEndsAtIndexedSize() { return EndsAtIndexedSize(record_->Size); }
    // Whether the first bytes from offset are in memory already, so that reading them would not
    // wait for a disk; false as well where the system cannot tell.
    bool InMemory(int64_t offset) const;
    // True when, as its last block was read, the file had been removed since it was opened:
    // no name led to it any more.
    bool Vanished() const { return vanished_; }
    void Close() { fd_.Reset(); }
    bool IsOpen() const { return fd_.Get() >= 0; }
    int Error() const { return error_; }

private:
    bool EndsAtIndexedSize(int64_t end);
    // A read that is refused rather than made to wait for a disk.
    ssize_t ReadWithoutWaiting(int64_t offset, char* buffer, size_t len) const;

    UniqueFd fd_;
    const FileData* record_ = nullptr;
    int error_ = 0;
    bool vanished_ = false;
};

}  // namespace zendrik
