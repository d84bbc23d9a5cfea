#pragma once
// The statistics a finished search leaves behind, as the labels show them: all files with
// their total size (an HTML text, the size in grey parentheses), the duplicates and the
// space they use.

#include "engine/project_state.h"

#include <cstdint>
#include <string>

namespace zendrik::results {

struct StatisticsTexts {
    std::string allFilesCount;        // HTML
    std::string filesOnListCount;     // "Duplicate Files:"
    std::string filesOnListFileSize;  // "Diskspace used:"
};

std::string AllFilesCountHtml(int64_t files, int64_t allFilesSize);

StatisticsTexts StatisticsOf(const SearchCounters& counters);

}  // namespace zendrik::results
