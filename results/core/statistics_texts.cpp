/*
 * Turns the search counters into label texts. Only the text for all files is HTML, with the size
 * in a darker grey than its parentheses; the other two are the plain results of the formatters.
 */
#include "statistics_texts.h"

#include "number_format.h"

namespace zendrik::results {

std::string AllFilesCountHtml(int64_t files, int64_t allFilesSize)
{
    return FormatCount(files) + R"(  <font color="#888888">(</font><font color="#646464">)" +
           FormatByteSize(allFilesSize) + R"(</font><font color="#888888">)</font>)";
}

StatisticsTexts StatisticsOf(const TSearchCounters& counters)
{
    return {AllFilesCountHtml(counters.Files, counters.AllFilesSize), FormatCount(counters.FilesFound),
            FormatByteSize(counters.DuplicateSize)};
}

}  // namespace zendrik::results
