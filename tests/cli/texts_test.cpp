// The texts that the results and the progress line are made of.

#include <gtest/gtest.h>

#include "cli/result_writers.h"
#include "cli/texts.h"

namespace zendrik::cli {
namespace {

TEST(Texts, PlaceholdersAreFilledInOrder)
{
    // %% becomes one percent sign, a %s without a value becomes empty, and %d is copied as it
    // stands.
    EXPECT_EQ(FillPlaceholders("%s of %s", {"3", "10"}), "3 of 10");
    EXPECT_EQ(FillPlaceholders("100%% %s", {"done"}), "100% done");
    EXPECT_EQ(FillPlaceholders("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(FillPlaceholders("%d stays", {"x"}), "%d stays");
}

TEST(Texts, GroupRowInTheWordsOfTheWindow)
{
    FileData f;
    EXPECT_EQ(GroupRow({0, 1536, {&f, &f, &f}}), "3 Files (1.5 KB each), total group size: 4.5 KB");
    // 1200 files of 1 MB are 1200 / 1024 = 1.17 GB. One record repeated is enough, since the size
    // comes from the group.
    const DuplicateGroup many{7, 1 << 20, std::vector<const FileData*>(1200, &f)};
    EXPECT_EQ(GroupRow(many), "1,200 Files (1 MB each), total group size: 1.17 GB");
}

TEST(Texts, TotalsLine)
{
    SearchCounters totals;
    totals.Files = 12345;
    totals.AllFilesSize = 1536;
    totals.FilesFound = 4;
    totals.DuplicateSize = 2048;
    // Sizes are divided by 1024, so 1536 bytes show as 1.5 KB.
    EXPECT_EQ(TotalsLine(totals), "All Files: 12,345  (1.5 KB), Duplicate Files: 4, Diskspace used: 2 KB");
}

}  // namespace
}  // namespace zendrik::cli
