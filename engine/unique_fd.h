/*
 * Passes ownership of a descriptor by move only: the source is left with -1, which stands for
 * none, so that two holders do not close the same number.
 */
#pragma once
// One open file descriptor, closed when its holder goes.

#include <unistd.h>

#include <utility>

namespace zendrik {

class TUniqueFd {
public:
    explicit TUniqueFd(int fd = -1) : fd_(fd) {}
    TUniqueFd(TUniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TUniqueFd& operator=(TUniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;
    ~TUniqueFd() { Reset(); }

    int Get() const { return fd_; }
    // The descriptor stays open, and closing it becomes the caller's duty.
    int Release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1)
    {
        // 0 is a valid descriptor, so only negative values count as empty.
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

}  // namespace zendrik
