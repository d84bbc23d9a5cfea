/*
 * Lets Ctrl-C raise two flags instead of ending the program at once.
 */
#include "cli/interrupt.h"

#include <csignal>

namespace zendrik::cli {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores into an atomic<bool>");

OperationState* stopTarget = nullptr;
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
    if (stopTarget)
        stopTarget->CancelProcess.store(true);
}

}  // namespace

void StopOnInterrupt(OperationState& state)
{
    stopTarget = &state;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND puts the default action back when the handler runs, so a second SIGINT kills;
    // SA_RESTART resumes interrupted reads and writes instead of failing them.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted()
{
    return interrupted != 0;
}

}  // namespace zendrik::cli
