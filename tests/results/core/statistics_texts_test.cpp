// The statistics labels' texts after a search.

#include "results/core/statistics_texts.h"

#include <gtest/gtest.h>

using namespace zendrik;
using namespace zendrik::results;

TEST(StatisticsTexts, CountsWithSeparatorsAndSizesWithUnits)
{
    SearchCounters counters;
    counters.Files = 1234567;
    // Multiplied before it is divided, this is exactly 1,572,864 bytes, or 1.5 times 1024 times
    // 1024, hence "1.5 MB". The 512 bytes below stay under 1024 and are shown as whole bytes.
    counters.AllFilesSize = 3 * 1024 * 1024 / 2;
    counters.FilesFound = 1200;
    counters.DuplicateSize = 512;
    const StatisticsTexts texts = StatisticsOf(counters);
    EXPECT_EQ(texts.allFilesCount, R"(1,234,567  <font color="#888888">(</font><font color="#646464">1.5 MB</font>)"
                                   R"(<font color="#888888">)</font>)");
    EXPECT_EQ(texts.filesOnListCount, "1,200");
    EXPECT_EQ(texts.filesOnListFileSize, "512 Byte");
}

TEST(StatisticsTexts, AnEmptySearchShowsZeros)
{
    // The counters keep their defaults here; a zero size still gets its unit and the same markup,
    // so the label's form does not depend on the result.
    const StatisticsTexts texts = StatisticsOf({});
    EXPECT_EQ(texts.filesOnListCount, "0");
    EXPECT_EQ(texts.allFilesCount,
              R"(0  <font color="#888888">(</font><font color="#646464">0 Byte</font><font color="#888888">)</font>)");
}
