/*
 * Turns a search's counters into label texts; only the count of all files carries markup.
 */
#include "results/core/statistics_texts.h"

#include "results/core/shown_numbers.h"

namespace zendrik::results {

std::string AllFilesCountHtml(int64_t files, int64_t allFilesSize)
{
    // Two spaces part the count from the size, whose parentheses are a lighter grey than the size
    // itself.
    return ShownCount(files) + R"(  <font color="#888888">(</font><font color="#646464">)" +
           ShownByteSize(allFilesSize) + R"(</font><font color="#888888">)</font>)";
}

StatisticsTexts StatisticsOf(const SearchCounters& counters)
{
    return {AllFilesCountHtml(counters.Files, counters.AllFilesSize), ShownCount(counters.FilesFound),
            ShownByteSize(counters.DuplicateSize)};
}

}  // namespace zendrik::results
