/*
 * Prepares the surroundings of a launcher run and runs programs as child processes. TempAppData
 * fills the temporary folder and ScopedEnv changes this process's environment, which runProgram
 * passes on, so both must be set up before the call. waitForFile then picks up what a detached
 * program leaves behind after runProgram has returned.
 */
#include "tests/launcher/test_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace launcher_test {
namespace fs = std::filesystem;

namespace {

// Reads errno, so call it directly after the failed call, before anything else can change it.
[[noreturn]] void throwErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

std::string TempAppData::programPath() const
{
    return folder_ + "/Quorval/Zendrik - Twinbane/zendrik";
}

void TempAppData::installStandIn() const
{
    // The copy needs its parent folders and throws if the target exists, so call this once per
    // folder.
    fs::create_directories(fs::path(programPath()).parent_path());
    fs::copy_file(STAND_IN_PROGRAM, programPath());
}

void TempAppData::putFolderAtProgramPath() const
{
    fs::create_directories(programPath());
}

std::string TempAppData::recordPath() const
{
    return folder_ + "/stand-in record";
}

std::string TempAppData::holdPath() const
{
    return folder_ + "/stand-in hold";
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
{
    // Copied at once, since a later setenv may invalidate the pointer. A variable set to an empty
    // text is still restored as set, not removed.
    if (const char* previous = std::getenv(name_.c_str()))
        previous_ = previous;
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (previous_)
        setenv(name_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

std::optional<std::string> waitForFile(const std::string& path, std::chrono::seconds bound)
{
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
    std::ifstream in(path);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    // Both ends stay inheritable, as a careless caller's would: the launcher must not hand them on.
    int ends[2];
    if (pipe(ends) != 0)
        throwErrno("pipe");
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, readEnd.get());

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno, hence no throwErrno below.
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::system_error(spawned, std::generic_category(), "posix_spawn");
    // While this process kept its own write end open, the read loop would never see the end of the
    // output.
    writeEnd.reset();

    ProcessResult result;
    char buffer[4096];
    for (ssize_t got; (got = read(readEnd.get(), buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno != EINTR)
            throwErrno("read");
        if (got > 0)
            result.output.append(buffer, static_cast<size_t>(got));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throwErrno("waitpid");
    // A child ended by a signal gives -1, which no real exit status (0 to 255) can equal.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace launcher_test
