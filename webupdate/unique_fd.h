#pragma once
// Owns one file descriptor and closes it.

#include <unistd.h>

#include <utility>

namespace zendrik::update {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : Fd_(fd) {}
    ~UniqueFd()
    {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    UniqueFd(UniqueFd&& other) noexcept : Fd_(std::exchange(other.Fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        std::swap(Fd_, other.Fd_);
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return Fd_; }
    explicit operator bool() const { return Fd_ >= 0; }
    // Closes now, for callers that must see the error of the close.
    bool close() { return ::close(std::exchange(Fd_, -1)) == 0; }

private:
    int Fd_;
};

}  // namespace zendrik::update
