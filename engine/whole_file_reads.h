#pragma once
// Many small files read whole at once through one io_uring: a few calls into the system for a
// batch of files instead of four for each file. A million small files spend more on those calls
// than on their bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "file_data.h"

namespace zendrik {

class TWholeFileReads {
public:
    // Room for `batch` files at once. Where the system refuses a ring (too old a kernel, or
    // io_uring forbidden to this process), there is none, and every file is left to the caller.
    explicit TWholeFileReads(size_t batch);
    ~TWholeFileReads();
    TWholeFileReads(const TWholeFileReads&) = delete;
    TWholeFileReads& operator=(const TWholeFileReads&) = delete;

    // Reads each file's `size` bytes into its place, which has room for one byte more. A file
    // counts as read only when it opened without following a link, delivered exactly `size`
    // bytes and no more, and, looked at after that, still had that size and a name. Any other
    // file, whatever the reason, is left to the caller, who reads it again one call at a time
    // and learns the reason there. No file stays open.
    std::vector<bool> Read(std::span<const TFileData* const> files, std::span<char* const> places, int64_t size);

private:
    class Ring;

    const size_t batch_;
    std::unique_ptr<Ring> ring_;  // none where the system refused one
};

}  // namespace zendrik
