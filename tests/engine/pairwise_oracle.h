#pragma once
// The pair-by-pair search, step by step, as the reference the real search is measured against.

#include <map>
#include <vector>

#include "engine/file_data.h"
#include "engine/id_sorted_list.h"

namespace zendrik::test {

struct OracleVerdict {
    int32_t kind = kindIndexed;
    int32_t gID = -1;
};

struct OracleResult {
    std::vector<const FileData*> slots;  // the index, slot by slot
    std::map<const FileData*, OracleVerdict> verdicts;
    int32_t FilesFound = 0;
    int64_t DuplicateSize = 0;
};

// Adds the records one by one, in the order given, then compares every run of equal sizes
// pair by pair: each still-unmatched file against every later unmatched one.
OracleResult PairwiseOracle(const std::vector<const FileData*>& walkOrder);

}  // namespace zendrik::test
