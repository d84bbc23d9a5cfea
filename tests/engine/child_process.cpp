#include "tests/engine/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

#include "base/files/unique_fd.h"

namespace zendrik::test {

namespace {

constexpr uid_t kNobody = 65534;

bool WriteAll(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> RunInChild(const std::function<std::string()>& work, const std::function<void()>& beforeWork)
{
    int resultFds[2], goFds[2];
    if (pipe(resultFds) != 0)
        return std::nullopt;
    UniqueFd resultIn(resultFds[0]), resultOut(resultFds[1]);
    if (pipe(goFds) != 0)
        return std::nullopt;
    UniqueFd goIn(goFds[0]), goOut(goFds[1]);
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        resultIn.Reset();
        goOut.Reset();
        int status = 1;
        try {
            // A test process that went away without a word: nothing to work for.
            char go = 0;
            if (!beforeWork || read(goIn.Get(), &go, 1) == 1)
                status = WriteAll(resultOut.Get(), work()) ? 0 : 1;
        } catch (...) {  // the exit status tells the test process
        }
        _exit(status);
    }
    resultOut.Reset();
    goIn.Reset();
    // Where beforeWork fails, the child sees the go pipe close and ends without working.
    bool ready = true;
    if (beforeWork) {
        try {
            beforeWork();
            ready = write(goOut.Get(), "", 1) == 1;
        } catch (...) {
            ready = false;
        }
        goOut.Reset();
    }
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(resultIn.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, size_t(n));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    if (!ready || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

bool BecomeNobody()
{
    // The groups go first, because after setuid the process no longer has the right to change
    // them.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

size_t OpenDescriptors(pid_t process)
{
    // Listing its own folder, a process lists the listing's descriptor as well. A process that is
    // gone holds none.
    const std::filesystem::path listing = "/proc/" + std::to_string(process) + "/fd";
    std::error_code gone;
    const auto count = size_t(std::distance(std::filesystem::directory_iterator(listing, gone), {}));
    return process == getpid() && count > 0 ? count - 1 : count;
}

}  // namespace zendrik::test
