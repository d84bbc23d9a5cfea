// The number, time and text formats that the results and the progress line are made of.

#include <gtest/gtest.h>

#include "elapsed_time.h"
#include "number_format.h"
#include "result_writers.h"
#include "texts.h"

namespace zendrik::cli {
namespace {

// The unit is chosen from the exact size before rounding, at most two decimals are shown and
// trailing zeros are dropped. Ten GB above one TB is 1 + 10/1024 = 1.0098, shown as 1.01 TB. A
// negative size gives an empty text.
TEST(FormatByteSize, UnitsAndDecimals) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 Byte"},
      {1023, "1023 Byte"},
      {1024, "1 KB"},
      {1536, "1.5 KB"},
      {1048575, "1024 KB"},  // 1023.999 rounds up within the unit
      {1048576, "1 MB"},
      {int64_t(1.25 * 1073741824), "1.25 GB"},
      {1099511627776 + 10 * 1073741824LL, "1.01 TB"},
      {1099511627776LL * 2048, "2048 TB"},  // no unit beyond TB
      {-1, ""},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(FormatByteSize(size), text) << size;
}

// The minus sign does not count as a digit when the groups of three are formed.
TEST(FormatCount, ThousandsSeparators) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12345, "-12,345"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(FormatCount(count), text) << count;
}

// Hours are not folded into days: 360000 / 3600 is shown as 100. 3725 is 3600 + 2 * 60 + 5.
TEST(FormatElapsedTime, HoursMinutesSeconds) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-1, ""},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatElapsedTime(seconds), text) << seconds;
}

// Only %s takes a value and %% becomes one percent sign. A %s without a value left becomes empty,
// and a value without a %s is dropped.
TEST(Texts, PlaceholdersAreFilledInOrder) {
  EXPECT_EQ(FillPlaceholders("%s of %s", {"3", "10"}), "3 of 10");
  EXPECT_EQ(FillPlaceholders("100%% %s", {"done"}), "100% done");
  EXPECT_EQ(FillPlaceholders("%s and %s", {"one"}), "one and ");
  EXPECT_EQ(FillPlaceholders("%d stays", {"x"}), "%d stays");
}

TEST(Texts, GroupRowInTheWordsOfTheWindow) {
  // One record stands in for each file, as the row needs just the number of entries and the size
  // held by the group: 3 * 1536 = 4608 bytes, or 4.5 KB.
  TFileData f;
  EXPECT_EQ(GroupRow({0, 1536, {&f, &f, &f}}), "3 Files (1.5 KB each), total group size: 4.5 KB");
  // 1200 files of 1 MB are 1200 / 1024 = 1.17 GB.
  const DuplicateGroup many{7, 1 << 20, std::vector<const TFileData*>(1200, &f)};
  EXPECT_EQ(GroupRow(many), "1,200 Files (1 MB each), total group size: 1.17 GB");
}

TEST(Texts, TotalsLine) {
  TSearchCounters totals;
  totals.Files = 12345;
  totals.AllFilesSize = 1536;
  totals.FilesFound = 4;
  totals.DuplicateSize = 2048;
  EXPECT_EQ(TotalsLine(totals), "All Files: 12,345  (1.5 KB), Duplicate Files: 4, Diskspace used: 2 KB");
}

}  // namespace
}  // namespace zendrik::cli
