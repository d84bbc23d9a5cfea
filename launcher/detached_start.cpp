#include "launcher/detached_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace zendrik::launcher {
namespace {

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() { posix_spawnattr_init(&attributes); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

}  // namespace

bool startDetached(const std::string& program)
{
    SpawnActions streams;
    posix_spawn_file_actions_addopen(&streams.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&streams.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Descriptors the caller let us inherit (a pipe a script reads until it closes) are not passed on.
    posix_spawn_file_actions_addclosefrom_np(&streams.actions, STDERR_FILENO + 1);

    SpawnAttributes session;
    posix_spawnattr_setflags(&session.attributes, POSIX_SPAWN_SETSID);

    // glibc reports a failed exec here (the child starts with vfork semantics), so false is reliable.
    std::string argument0 = program;
    char* argv[] = {argument0.data(), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, program.c_str(), &streams.actions, &session.attributes, argv, environ) == 0;
}

}  // namespace zendrik::launcher
