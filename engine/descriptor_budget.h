#pragma once
// Open file descriptors are a limited resource of the whole process: the comparison shares
// what the limit in force leaves among its threads, so that together they never ask for more
// than there is, and waits for some to be given back when the process has run out.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace zendrik {

// Raises the soft limit on open descriptors to the hard limit. Harmless to call again.
void RaiseDescriptorLimit();

// Descriptors the process may still open: the soft limit, less those open now and a reserve
// for the rest of the program. None where the limit lies below what is open.
size_t FreeDescriptors();

// How the comparison uses a number of free descriptors.
struct DescriptorShare {
    size_t threads = 1;    // comparing side by side
    size_t perThread = 0;  // descriptors each of them may hold at once
};
DescriptorShare ShareDescriptors(size_t free, size_t wantedThreads);

// Opening files while the process may be out of descriptors, shared by the threads of one
// comparison. An open that finds none waits for the rest of the program to give some back, up
// to 10 s. Once such a wait has come to nothing, the shortage is taken to last: from then on an
// open that finds none fails at once, so that a limit below what is open costs the comparison
// one wait, not one for every file.
class DescriptorWait {
public:
    // One pause between two tries; the wait is 1,000 of them.
    using Pause = std::function<void()>;
    static constexpr std::chrono::milliseconds kPause{10};

    explicit DescriptorWait(Pause pause = [] { std::this_thread::sleep_for(kPause); });

    // open(2) of a path of any length: a descriptor, or -1 with errno set.
    int Open(const std::string& path, int flags);

private:
    const Pause pause_;
    std::atomic<bool> inVain_{false};
};

}  // namespace zendrik
