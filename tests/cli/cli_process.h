#pragma once
// Running the real zendrik-cli as a process and collecting what it wrote.

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zendrik::cli::test {

// Owns one file descriptor.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return fd_; }
    void Reset()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

struct ProcessResult {
    int exitStatus = -1;  // -1 when it did not end by exit()
    std::string out;
    std::string err;
};

// Runs zendrik-cli with the arguments, standard output and error each into a file, and waits.
// With asNobody it runs as a user without rights of its own; its exitStatus is -1 when the
// system refuses that.
ProcessResult RunCli(const std::vector<std::string>& args, bool asNobody = false);

// Starts zendrik-cli with the given standard output and error descriptors.
pid_t StartCli(const std::vector<std::string>& args, int outFd, int errFd, bool asNobody = false);

// Waits for the process; its exit status, or -1 when it did not end by exit().
int WaitExit(pid_t pid);

}  // namespace zendrik::cli::test
