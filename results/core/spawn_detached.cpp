/*
 * Starts a program through two forks and learns over a pipe whether its exec worked. The middle
 * process opens a new session, forks the process that becomes the program and exits at once, so
 * the caller reaps it without waiting for the program. A successful exec closes the pipe's write
 * end, while a failed one sends errno through it first.
 */
#include "results/core/spawn_detached.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

std::string FindProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        std::string candidate(folders.substr(0, colon));
        // An empty piece of PATH means the current directory: for "ls", "/bin::/opt" tries
        // "/bin/ls", "./ls" and "/opt/ls".
        candidate += (candidate.empty() ? "./" : "/") + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return {};
}

// Both ends close with the object; the write end also closes when the program starts.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe()
    {
        if (pipe2(ends, O_CLOEXEC) != 0)
            ends[0] = ends[1] = -1;
    }
    ~Pipe()
    {
        for (int end : ends)
            if (end >= 0)
                close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

}  // namespace

std::string SpawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return std::strerror(EINVAL);
    const std::string program = FindProgram(argv[0]);
    if (program.empty())
        return std::strerror(ENOENT);
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the list by this null; the other pointers lead into argv's own
    // strings.
    args.push_back(nullptr);
    Pipe report;  // carries errno from a failed exec
    if (report.ends[0] < 0)
        return std::strerror(errno);

    // Between fork and exec only async-signal-safe calls: everything is prepared above.
    const pid_t child = fork();
    if (child < 0)
        return std::strerror(errno);
    if (child == 0) {
        setsid();
        if (fork() == 0) {
            execv(program.c_str(), args.data());
            const int error = errno;
            [[maybe_unused]] auto written = write(report.ends[1], &error, sizeof error);
        }
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent.
        _exit(0);
    }
    // The read below meets end of file only when no write end is left open, this one included; -1
    // keeps the destructor from closing the number again.
    close(report.ends[1]);
    report.ends[1] = -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int error = 0;
    ssize_t got;
    while ((got = read(report.ends[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    return got == sizeof error ? std::strerror(error) : std::string();
}

}  // namespace zendrik::results
