#include "webupdate/program_restart.h"

#include <spawn.h>
#include <unistd.h>

namespace zendrik::update {

namespace {

struct FileActions {
    FileActions() { posix_spawn_file_actions_init(&Actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&Actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t Actions;
};

}  // namespace

bool StartProgram(const std::filesystem::path& program)
{
    FileActions actions;
    const std::string folder = program.parent_path().string();
    // A bare file name has no parent folder; the child then keeps this process's working folder.
    if (!folder.empty() && posix_spawn_file_actions_addchdir_np(&actions.Actions, folder.c_str()) != 0)
        return false;
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, path.c_str(), &actions.Actions, nullptr, argv, ::environ) == 0;
}

}  // namespace zendrik::update
