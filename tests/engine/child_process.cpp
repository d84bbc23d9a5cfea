#include "child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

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

std::optional<std::string> RunInChild(const std::function<std::string()>& work)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        close(pipeFds[0]);
        int status = 1;
        try {
            status = WriteAll(pipeFds[1], work()) ? 0 : 1;
        } catch (...) {  // the exit status tells the test process
        }
        _exit(status);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

bool BecomeNobody()
{
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

size_t OpenDescriptors(pid_t process)
{
    // Listing its own folder, a process lists the listing's descriptor as well.
    const std::filesystem::path listing = "/proc/" + std::to_string(process) + "/fd";
    const auto count = size_t(std::distance(std::filesystem::directory_iterator(listing), {}));
    return process == getpid() ? count - 1 : count;
}

}  // namespace zendrik::test
