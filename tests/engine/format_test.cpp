// Byte sizes, counts and elapsed times as every front end shows them.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "tests/support/decimal_comma_locale.h"
#include "engine/elapsed_time.h"
#include "engine/number_format.h"
#include "tests/support/temp_folder.h"

namespace zendrik {
namespace {

TEST(FormatByteSize, UnitsAndDecimals)
{
    // The unit is picked before rounding to two decimals, and trailing zeros are dropped: 1536 /
    // 1024 = 1.50 shows as 1.5. The 1.01 TB case is 1 + 10 / 1024 = 1.0098. A negative size gives
    // an empty text.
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
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FormatByteSize(size), text) << size;
}

// The marks are those asked for, the same under every locale of the process: a decimal comma
// there changes none of them.
TEST(FormatByteSize, TheMarksGivenInEveryLocale)
{
    // Declared before the locale made inside it, so it is destroyed after it.
    const test::TempFolder folder;
    const test::DecimalCommaLocale comma(folder / "locale");
    if (!comma.active())
        GTEST_SKIP() << "localedef cannot make a locale with a decimal comma here";
    // The decimal mark comes first, then the thousands mark.
    const NumberMarks german{",", "."};
    struct Case {
        int64_t size;
        const char* english;
        const char* german;
    };
    // Sizes take no thousands mark: 1000 Byte reads the same in both columns.
    const Case cases[] = {{2048, "2 KB", "2 KB"},
                          {1536, "1.5 KB", "1,5 KB"},
                          {1048576, "1 MB", "1 MB"},
                          {int64_t(1.25 * 1073741824), "1.25 GB", "1,25 GB"},
                          {1000, "1000 Byte", "1000 Byte"}};
    for (const Case& c : cases) {
        // Without marks the English ones apply, even while the process's locale has a decimal
        // comma.
        EXPECT_EQ(FormatByteSize(c.size), c.english) << c.size;
        EXPECT_EQ(FormatByteSize(c.size, german), c.german) << c.size;
    }
    EXPECT_EQ(FormatCount(11694), "11,694");
    EXPECT_EQ(FormatCount(11694, german), "11.694");
}

TEST(FormatCount, ThousandsSeparators)
{
    // Groups of three are counted from the right, and a minus sign stays in front.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12345, "-12,345"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(FormatCount(count), text) << count;
}

TEST(FormatElapsedTime, HoursMinutesSeconds)
{
    // 3725 = 1 * 3600 + 2 * 60 + 5. Hours neither wrap nor turn into days: 360000 / 3600 = 100
    // takes a third digit.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-1, ""},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatElapsedTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace zendrik
