// How large a picture is shown in the preview area, and how tall the preview panel is.

#include "results/core/preview_size.h"

#include <gtest/gtest.h>

using namespace zendrik::results;

namespace {

// An expected nullopt means that no scaling is needed and the picture is shown at its own size.
struct FitCase {
    const char* what;
    int width, height, areaWidth, areaHeight;
    std::optional<PreviewSize> expected;
};

// The tighter side sets the scale and fractions are dropped: 4000x3000 in 1000x200 is held to
// height 200, and 4000 * 200 / 3000 = 266.67 gives 266. A line of 1024x1 scaled to width 100 would
// come to height 0 and is raised to 1.
const FitCase kFitCases[] = {
    {"a photo is limited by the area's height", 4000, 3000, 1000, 200, PreviewSize{266, 200}},
    {"a small picture keeps its own size", 100, 50, 1000, 200, std::nullopt},
    {"a wide picture is limited by the area's width", 2000, 50, 1000, 200, PreviewSize{1000, 25}},
    {"exactly the area's size fits", 1000, 200, 1000, 200, std::nullopt},
    {"a thin line keeps one pixel of height", 1024, 1, 100, 200, PreviewSize{100, 1}},
    {"a tall thin line keeps one pixel of width", 1, 5000, 300, 100, PreviewSize{1, 100}},
    {"an empty picture is left as it is", 0, 300, 100, 100, std::nullopt},
    {"a picture without height is left as it is", 300, 0, 100, 100, std::nullopt},
    {"a collapsed area still gives a pixel", 640, 480, 0, 0, PreviewSize{1, 1}},
    {"a huge picture does not overflow", 100000, 100000, 1000, 200, PreviewSize{200, 200}},
};

}  // namespace

TEST(FitPreviewSize, ScalesDownToFitAndNeverToZero)
{
    for (const FitCase& c : kFitCases)
        EXPECT_EQ(FitPreviewSize(c.width, c.height, c.areaWidth, c.areaHeight), c.expected) << c.what;
}

// The step divides both sides, and the largest of 8, 4, 2 and 1 that leaves neither side below the
// target is taken.
TEST(ScaledDecodeSize, TheSmallestStepThatStillCoversTheTarget)
{
    struct Case {
        int width, height;
        PreviewSize target;
        int step;
        PreviewSize decoded;
    };
    // For the target 1000x666, step 8 would give a width of only 750, so step 4 with 1500x1000 is
    // taken. With 6001x4001, step 8 covers 751x501 only because 750.125 and 500.125 are rounded
    // up. A target width of 3001 is one pixel more than step 2 gives, hence step 1.
    const Case cases[] = {
        {6000, 4000, {266, 177}, 8, {750, 500}},
        {6001, 4001, {751, 501}, 8, {751, 501}},  // rounded up, as decoders do
        {6000, 4000, {1000, 666}, 4, {1500, 1000}},
        {6000, 4000, {2000, 1333}, 2, {3000, 2000}},
        {6000, 4000, {3001, 2000}, 1, {6000, 4000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledDecodeStep(c.width, c.height, c.target), c.step) << c.width << " to " << c.target.width;
        EXPECT_EQ(ScaledDecodeSize(c.width, c.height, c.target), c.decoded) << c.width << " to " << c.target.width;
    }
}

TEST(PreviewPanelHeight, AQuarterOfAMaximizedWindowAndThreeTenthsOtherwise)
{
    EXPECT_EQ(PreviewPanelOpenHeight(1000, true), 250);
    EXPECT_EQ(PreviewPanelOpenHeight(1000, false), 300);
    EXPECT_EQ(PreviewPanelOpenHeight(777, true), 194);
    EXPECT_EQ(PreviewPanelOpenHeight(777, false), 233);
}

TEST(PreviewPanelHeight, ADragEndsNoLowerThanTheToolbarRow)
{
    struct Case {
        const char* what;
        int dragged;
        bool open;
        PreviewDragEnd expected;
    };
    // The toolbar row is 25 high here, which is the least height a drag can end at. The flag in
    // the expected result says whether the picture is built again: not yet at 50, from 51 on, and
    // not for a closed panel at any of these heights.
    const Case cases[] = {
        {"dragged below the row snaps back", 10, true, {25, false}},
        {"dragged past the top of the window snaps back", -40, true, {25, false}},
        {"just room for the row", 50, true, {50, false}},
        {"room for a picture builds it again", 51, true, {51, true}},
        {"a closed panel builds nothing", 300, false, {300, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewPanelDragEnd(c.dragged, 25, c.open), c.expected) << c.what;
}
