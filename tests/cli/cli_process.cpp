#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "temp_tree.h"

extern char** environ;

namespace zendrik::cli::test {

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

pid_t StartCli(const std::vector<std::string>& args, int outFd, int errFd) {
  std::vector<std::string> all{ZENDRIK_CLI_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start zendrik-cli");
  return pid;
}

int WaitExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProcessResult RunCli(const std::vector<std::string>& args) {
  const zendrik::test::TempTree files;
  const std::string outPath = files.Path("out"), errPath = files.Path("err");
  ProcessResult result;
  {
    const UniqueFd out(open(outPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    const UniqueFd err(open(errPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    result.exitStatus = WaitExit(StartCli(args, out.Get(), err.Get()));
  }
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

}  // namespace zendrik::cli::test
