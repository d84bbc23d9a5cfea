#pragma once
// The memory allocator set up for one search that ends with the process.

namespace zendrik::cli {

// Called before any other thread starts. Where the allocator cannot be tuned, does nothing.
void TuneHeapForOneSearch();

}  // namespace zendrik::cli
