#include "cli/short_run_heap.h"

#include <cstdlib>  // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zendrik::cli {

// A page of memory costs most when it is first touched. Left alone, the allocator gives each
// thread a heap of its own and each large block a mapping of its own, returned at its release:
// every thread and every large block touches fresh pages. One heap that keeps what is released
// lets a later block reuse pages already touched; the process ends soon enough that nothing
// needs to be handed back before.
void TuneHeapForOneSearch()
{
#if defined(__GLIBC__)
    constexpr int kLargestBlockInHeap = 32 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLargestBlockInHeap);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestBlockInHeap);
#endif
}

}  // namespace zendrik::cli
