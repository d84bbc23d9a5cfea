#pragma once
// The first bytes of many files, or the whole of many small ones, read at once through one
// io_uring: a few calls into the system for a batch of files instead of three or four for each.
// A million small files spend more on those calls than on their bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/file_data.h"
#include "base/files/unique_fd.h"

namespace zendrik {

class BatchedReads {
public:
    // Room for `batch` files at once. Where the system refuses a ring (too old a kernel, or
    // io_uring forbidden to this process), there is none, and every file is left to the caller.
    explicit BatchedReads(size_t batch);
    ~BatchedReads();
    BatchedReads(const BatchedReads&) = delete;
    BatchedReads& operator=(const BatchedReads&) = delete;

    // Reads the first `len` bytes of each file of `size` bytes into its place. Where `len` is the
    // whole size, the place has room for one byte more, and a file counts as read only when it
    // delivered exactly `size` bytes and no more and, looked at after that, was still the
    // recorded file, untouched since the walk, and had a name. In any case it must have opened
    // without following a link and delivered `len` bytes. Any other file, whatever the reason,
    // is left to the caller, who reads it again one call at a time and learns the reason there.
    // No file stays open.
    std::vector<bool> Read(std::span<const FileData* const> files, std::span<char* const> places, int64_t len,
                           int64_t size);
    // As Read, but each file read stays open: its descriptor is put in its place in `open`.
    std::vector<bool> ReadKeepingOpen(std::span<const FileData* const> files, std::span<char* const> places,
                                      int64_t len, int64_t size, std::vector<UniqueFd>& open);

private:
    class Ring;

    std::vector<bool> Read(std::span<const FileData* const> files, std::span<char* const> places, int64_t len,
                           int64_t size, std::vector<UniqueFd>* open);

    const size_t batch_;
    std::unique_ptr<Ring> ring_;  // none where the system refused one
    bool asked_ = false;
};

}  // namespace zendrik
