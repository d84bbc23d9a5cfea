#include "results/core/idle_priority.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

// From linux/ioprio.h, which not every C library installs.
constexpr int kIoprioWhoProcess = 1;
constexpr int kIoprioClassIdle = 3;
constexpr int kIoprioClassShift = 13;

bool LowerThread(pid_t thread)
{
    // On Linux both values belong to a thread, not the process: PRIO_PROCESS with a thread id
    // and IOPRIO_WHO_PROCESS act on that one thread.
    const bool niced = setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 19) == 0;
    const bool idled = syscall(SYS_ioprio_set, kIoprioWhoProcess, thread, kIoprioClassIdle << kIoprioClassShift) == 0;
    return niced && idled;
}

}  // namespace

bool LowerProcessPriority()
{
    // Every thread that exists is lowered here; a thread started later inherits the values of
    // the thread that starts it, which is one of these. A thread started while the list is
    // read is caught by the next pass, which runs until no new thread turns up.
    std::set<pid_t> done;
    bool ok = true;
    for (bool found = true; found;) {
        found = false;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
            const pid_t thread = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
            if (thread > 0 && done.insert(thread).second) {
                found = true;
                ok = LowerThread(thread) && ok;
            }
        }
        if (error)  // without /proc: this thread at least, and those it starts
            return LowerThread(static_cast<pid_t>(syscall(SYS_gettid))) && ok;
    }
    return ok;
}

}  // namespace zendrik::results
