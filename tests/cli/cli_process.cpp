/*
 * Runs zendrik-cli as a child process and hands back what it wrote. RunCli gives the child two
 * files in a temporary tree as standard output and error, waits for its exit and only then reads
 * them, so a long output never blocks as it could in a pipe. StartCli and WaitExit also work
 * alone, for a caller that acts while the program runs.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/engine/child_process.h"
#include "tests/engine/temp_tree.h"

extern char** environ;

namespace zendrik::cli::test {

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

pid_t StartCli(const std::vector<std::string>& args, int outFd, int errFd, bool asNobody)
{
    std::vector<std::string> all{ZENDRIK_CLI_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // Holds pointers into the strings of `all`, which must stay unchanged until execve.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start zendrik-cli");
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        // The copies dup2 makes lose close-on-exec, so 0, 1 and 2 outlive execve.
        if (in < 0 || dup2(in, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0)
            _exit(127);
        if (asNobody && !zendrik::test::BecomeNobody())
            _exit(255);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    return pid;
}

int WaitExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProcessResult RunCli(const std::vector<std::string>& args, bool asNobody)
{
    const zendrik::test::TempTree files;
    const std::string outPath = files.Path("out"), errPath = files.Path("err");
    ProcessResult result;
    {
        const UniqueFd out(open(outPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        const UniqueFd err(open(errPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        result.exitStatus = WaitExit(StartCli(args, out.Get(), err.Get(), asNobody));
        // 255 is the child's sign that BecomeNobody failed; a failed execve gives 127.
        if (asNobody && result.exitStatus == 255)
            result.exitStatus = -1;
    }
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    return result;
}

}  // namespace zendrik::cli::test
