#pragma once
// One search with the worker over a test tree, and what it left behind.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scan_thread.h"

namespace zendrik::test {

struct Search {
    std::vector<std::unique_ptr<FileData>> records;
    std::vector<const FileData*> slots;
    SearchCounters counters;
    std::vector<Problem> problems;
    int finished = 0;
    uint64_t bytesRead = 0;

    const FileData& Named(const std::string& name) const;
    // Group number -> names, in index order.
    std::map<int32_t, std::vector<std::string>> Groups() const;
    // Every slot as "kind gID path", then every problem: equal texts, equal outcomes.
    std::string Describe() const;
};

Search RunSearch(const std::vector<std::string>& chosen, OperationState& state,
                 ScanThread::NotifyEvent onProgress = {});
Search RunSearch(const std::vector<std::string>& chosen);

// Bytes that follow from the seed, with the byte at flipAt changed.
std::string Pattern(size_t size, unsigned seed, size_t flipAt = size_t(-1));

}  // namespace zendrik::test
