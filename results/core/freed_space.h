#pragma once
// What a run that makes files one with their kept copies freed. Sharing storage is measured: the
// free blocks of each file system the run acts on, counted before its first act there and again
// at the end, both times after the file system has been flushed so that blocks let go are
// counted. Hard links are summed: the size of every file whose storage lost its last name.

#include <cstdint>
#include <map>
#include <mutex>

#include "base/files/unique_fd.h"

namespace zendrik::results {

// Safe to use from several threads at once.
class FreedSpace {
public:
    // Counts the free blocks of the file system holding the open folder, the first time the run
    // acts on that device.
    void Watch(int folder, uint32_t device);
    void Add(int64_t bytes);
    // The bytes freed so far: the summed sizes and what each watched file system gained.
    int64_t Bytes() const;

private:
    struct Watched {
        UniqueFd folder;
        int64_t freeBefore = 0;
    };
    mutable std::mutex lock_;
    std::map<uint32_t, Watched> watched_;
    int64_t summed_ = 0;
};

}  // namespace zendrik::results
