#pragma once
// A search outcome written as a table: each row one file, in index order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/search_run.h"

namespace zendrik::test {

struct MadeFile {
    int32_t group;  // the group number, or -1 for a file without a copy
    int64_t size;
    std::string name;
    std::string folder = "/data/";
    int32_t age = 0;
    // The identity the walk records: a file on the disk is acted on only while it is still this one.
    uint32_t device = 0;
    uint64_t inode = 0;
    int64_t changedNs = 0;
};

// The records come in the reverse of the index order, as a walk may meet them; the groups list
// them in number order. Records of one folder share its text, which is `folder` when given.
SearchOutcome MakeOutcome(const std::vector<MadeFile>& files,
                          const std::shared_ptr<const std::string>& folder = nullptr);

}  // namespace zendrik::test
