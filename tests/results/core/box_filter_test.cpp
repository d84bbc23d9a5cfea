// The box filter against small pictures worked out by hand.

#include "results/core/box_filter.h"

#include <gtest/gtest.h>

using namespace zendrik::results;

namespace {

// A grey pixel with every byte the same, so one number stands for all four channels.
constexpr uint32_t grey(uint8_t v)
{
    return uint32_t(v) * 0x01010101u;
}

}  // namespace

TEST(BoxFilter, AveragesTheCoveredPixelsWeightedByCover)
{
    struct Case {
        const char* what;
        int width, height, stride;
        std::vector<uint32_t> pixels;
        int newWidth, newHeight;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"halving a row averages pairs",
         4,
         1,
         4,
         {grey(0), grey(100), grey(200), grey(250)},
         2,
         1,
         {grey(50), grey(225)}},
        // Three into two: the middle pixel is split between both, half each:
        // (0 + 0.5 * 90) / 1.5 = 30 and (0.5 * 90 + 240) / 1.5 = 190.
        {"a pixel split between two", 3, 1, 3, {grey(0), grey(90), grey(240)}, 2, 1, {grey(30), grey(190)}},
        // 2 x 2 into 1 x 1: the mean of all four; the fifth pixel of each row lies past the width.
        {"both passes", 2, 2, 3, {grey(10), grey(20), grey(255), grey(30), grey(40), grey(255)}, 1, 1, {grey(25)}},
        // 3 x 3 into 2 x 2, every row the same: each column pass of (a, b, c) gives (a + b/2, b/2 + c) / 1.5.
        {"three by three into two by two",
         3,
         3,
         3,
         {grey(30), grey(60), grey(90), grey(30), grey(60), grey(90), grey(30), grey(60), grey(90)},
         2,
         2,
         {grey(40), grey(80), grey(40), grey(80)}},
        {"channels stay apart", 2, 1, 2, {0xFF000000u, 0x000000FFu}, 1, 1, {0x80000080u}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxFilterResample(c.pixels.data(), c.width, c.height, c.stride, c.newWidth, c.newHeight), c.expected)
            << c.what;
}

TEST(BoxFilter, RefusesSizesItCannotFill)
{
    const std::vector<uint32_t> pixels(4, grey(1));
    EXPECT_TRUE(BoxFilterResample(pixels.data(), 2, 2, 2, 0, 1).empty());
    EXPECT_TRUE(BoxFilterResample(pixels.data(), 2, 2, 2, 1, 0).empty());
    EXPECT_TRUE(BoxFilterResample(pixels.data(), 0, 2, 2, 1, 1).empty());
    EXPECT_TRUE(BoxFilterResample(pixels.data(), 2, 2, 1, 1, 1).empty());
    EXPECT_TRUE(BoxFilterResample(nullptr, 2, 2, 2, 1, 1).empty());
}
