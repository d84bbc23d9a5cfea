#pragma once
// Open file descriptors are a limited resource of the whole process: the comparison shares
// what the limit in force leaves among its threads, so that together they never ask for more
// than there is.

#include <cstddef>

namespace zendrik {

// Raises the soft limit on open descriptors to the hard limit. Harmless to call again.
void RaiseDescriptorLimit();

// Descriptors the process may still open: the soft limit, less those open now and a reserve
// for the rest of the program.
size_t FreeDescriptors();

// How the comparison uses a number of free descriptors.
struct TDescriptorShare {
    size_t threads = 1;    // comparing side by side
    size_t perThread = 0;  // descriptors each of them may hold at once
};
TDescriptorShare ShareDescriptors(size_t free, size_t wantedThreads);

}  // namespace zendrik
