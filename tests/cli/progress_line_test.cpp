// The progress line: what it shows in each phase and how it fits the terminal.

#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include "base/text/display_text.h"

namespace zendrik::cli {
namespace {

// Counts 100 bytes for each file, so the total size is zero only when files is. The elapsed 3725
// seconds are 1 hour, 2 minutes and 5 seconds, hence 01:02:05 in the expected lines.
ProgressSnapshot Snapshot(SearchPhase phase, int32_t files, int32_t read, std::string one = {}, std::string two = {})
{
    ProgressSnapshot s;
    s.phase = phase;
    s.counters.Files = files;
    s.counters.AllFilesSize = files * 100;
    s.counters.FilesRead = read;
    s.counters.FileOneText = std::move(one);
    s.counters.FileTwoText = std::move(two);
    s.elapsedSeconds = 3725;
    return s;
}

TEST(ProgressLine, PhaseCountPercentageTimeAndNames)
{
    // 91 of 200 is 45.5 percent and shows as 45, so the share is rounded down; at 0 it is left
    // out. The finished line drops percentage and names although the snapshot has both. A newline
    // in a name is escaped, which keeps the display on one line.
    const std::pair<ProgressSnapshot, const char*> cases[] = {
        {Snapshot(SearchPhase::Indexing, 0, 0), "Indexing Files...  0 Files  01:02:05"},
        {Snapshot(SearchPhase::Indexing, 12345, 0), "Indexing Files...  12,345 Files  01:02:05"},
        {Snapshot(SearchPhase::Comparing, 12345, 0, "a.jpg", "b.jpg"),
         "Comparing Files...  12,345 Files  01:02:05  a.jpg | b.jpg"},
        {Snapshot(SearchPhase::Comparing, 200, 91, "a.jpg", "b\nc"),
         "Comparing Files... 45%  200 Files  01:02:05  a.jpg | b\\x0Ac"},
        {Snapshot(SearchPhase::Comparing, 200, 200), "Comparing Files... 100%  200 Files  01:02:05"},
        {Snapshot(SearchPhase::Finished, 200, 100, "a.jpg", "b.jpg"), "Process Finished.  200 Files  01:02:05"},
    };
    for (const auto& [snapshot, line] : cases)
        EXPECT_EQ(ProgressLine(snapshot, 120), line);
}

TEST(ProgressLine, NothingIndexedMeansNoPercentage)
{
    SearchCounters none;
    // Five of five files read would suggest 100, yet a total size of zero gives 0.
    none.Files = 5;  // files, but not a byte among them
    none.FilesRead = 5;
    EXPECT_EQ(CompareProgress(none), 0);
}

TEST(ProgressLine, LongNamesAreShortenedToFitTheWidth)
{
    const ProgressSnapshot s = Snapshot(SearchPhase::Comparing, 200, 100, std::string(100, 'x') + "_one.jpg",
                                        "short.jpg");
    for (size_t width : {40u, 60u, 80u, 120u}) {
        const std::string line = ProgressLine(s, width);
        // Strictly less, so the last column stays free. The text before the names already takes 43
        // cells here, so at width 40 more than the names has to be cut.
        EXPECT_LT(DisplayCells(line), width) << line;
        if (width >= 80) {
            // The long name loses its beginning, so its ending and extension stay readable.
            EXPECT_NE(line.find("  ...x"), std::string::npos) << line;
            EXPECT_NE(line.find("_one.jpg | short.jpg"), std::string::npos) << line;
        }
    }
    EXPECT_NE(ProgressLine(s, 200).find("  " + s.counters.FileOneText + " | short.jpg"), std::string::npos);
    EXPECT_EQ(ProgressLine(s, 20), "Comparing Files... ");  // a tiny terminal gets the start only
}

}  // namespace
}  // namespace zendrik::cli
