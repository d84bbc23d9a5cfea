// Where the handles sit, what a handle drag does to the bounds, mask hits, and
// keeping a window on the screen.

#include "base/widgets/fade.h"
#include "base/widgets/frame_geometry.h"

#include <gtest/gtest.h>

namespace zendrik::chrome {
namespace {

TEST(HandleRectTest, PlacesEveryHandleOnItsEdgeOrCorner)
{
    const QSize design(617, 462);
    const QSize larger(717, 522);
    const struct {
        int tag;
        QRect atDesign, atLarger;
    } cases[] = {
        {0, {0, 0, 26, 27}, {0, 0, 26, 27}},         {1, {0, 0, 519, 4}, {0, 0, 619, 4}},
        {2, {600, 0, 17, 33}, {700, 0, 17, 33}},     {3, {613, 0, 4, 458}, {713, 0, 4, 518}},
        {4, {588, 437, 29, 25}, {688, 497, 29, 25}}, {5, {0, 458, 617, 4}, {0, 518, 717, 4}},
        {6, {0, 432, 24, 30}, {0, 492, 24, 30}},     {7, {0, 0, 4, 458}, {0, 0, 4, 518}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(handleRect(c.tag, design), c.atDesign) << c.tag;
        EXPECT_EQ(handleRect(c.tag, larger), c.atLarger) << c.tag;
    }
    EXPECT_THROW(handleRect(8, design), std::out_of_range);
}

TEST(ResizedBoundsTest, MovesTheEdgesOfTheTag)
{
    const QRect start(100, 50, 700, 500);
    const QSize minimum(617, 462);
    const QPoint delta(-30, 40);
    const struct {
        int tag;
        QRect expected;
    } cases[] = {
        {0, {70, 88, 730, 462}},  // the top stops where the height would fall below 462
        {1, {100, 88, 700, 462}}, {2, {100, 88, 670, 462}}, {3, {100, 50, 670, 500}}, {4, {100, 50, 670, 540}},
        {5, {100, 50, 700, 540}}, {6, {70, 50, 730, 540}},  {7, {70, 50, 730, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resizedBounds(start, handleEdges(c.tag), delta, minimum), c.expected) << c.tag;
}

TEST(ResizedBoundsTest, TheOppositeEdgeStaysAtTheMinimumSize)
{
    const QRect start(100, 50, 650, 500);
    const QSize minimum(617, 462);
    // Dragging the left edge far to the right stops it 617 pixels before the right edge.
    EXPECT_EQ(resizedBounds(start, Qt::LeftEdge, {400, 0}, minimum), QRect(133, 50, 617, 500));
    EXPECT_EQ(resizedBounds(start, Qt::RightEdge, {-400, 0}, minimum), QRect(100, 50, 617, 500));
    EXPECT_EQ(resizedBounds(start, Qt::TopEdge | Qt::LeftEdge, {400, 400}, minimum), QRect(133, 88, 617, 462));
}

TEST(HandleCursorTest, DiagonalsFollowTheCorners)
{
    EXPECT_EQ(handleCursor(0), Qt::SizeFDiagCursor);
    EXPECT_EQ(handleCursor(2), Qt::SizeBDiagCursor);
    EXPECT_EQ(handleCursor(3), Qt::SizeHorCursor);
    EXPECT_EQ(handleCursor(5), Qt::SizeVerCursor);
}

TEST(MaskHitTest, OnlyActivePixelsInsideTheMask)
{
    QImage mask(4, 2, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixel(1, 1, qRgb(0, 0, 0));
    EXPECT_TRUE(maskHit(mask, {1, 1}, qRgb(0, 0, 0)));
    EXPECT_FALSE(maskHit(mask, {0, 0}, qRgb(0, 0, 0)));
    EXPECT_FALSE(maskHit(mask, {9, 1}, qRgb(0, 0, 0)));
    EXPECT_FALSE(maskHit(mask, {-1, 1}, qRgb(0, 0, 0)));
    EXPECT_FALSE(maskHit(QImage(), {0, 0}, qRgb(0, 0, 0)));
}

TEST(KeepOnScreenTest, KeepsTwentyPixelsReachable)
{
    const QRect workArea(0, 0, 1920, 1040);
    const struct {
        QRect bounds;
        QPoint expected;
    } cases[] = {
        {{100, 100, 617, 462}, {100, 100}}, {{3000, 100, 617, 462}, {1900, 100}}, {{-700, 100, 617, 462}, {-597, 100}},
        {{100, -50, 617, 462}, {100, 0}},   {{100, 1100, 617, 462}, {100, 1020}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepOnScreen(c.bounds, workArea), c.expected) << c.bounds.x() << "," << c.bounds.y();
    // A work area that does not start at 0,0, as on a second screen.
    EXPECT_EQ(keepOnScreen({5000, 20, 617, 462}, {1920, 0, 1280, 1000}), QPoint(3180, 20));
}

TEST(FitToWorkAreaTest, SizeFirstThenPosition)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect second(1920, 0, 1600, 1200);
    const QSize minimum(617, 462);
    const struct {
        QRect bounds;
        QRect workArea;
        QRect expected;
    } cases[] = {
        {{100, 100, 700, 500}, screen, {100, 100, 700, 500}},        // fits: unchanged
        {{0, 0, 100000, 100000}, screen, screen},                    // far too large
        {{100, 100, 3000, 2000}, screen, screen},                    // saved on a bigger screen
        {{1000, 900, 700, 500}, screen, {580, 524, 700, 500}},       // hangs over the right and bottom
        {{-400, -300, 700, 500}, screen, {0, 0, 700, 500}},          // above and left of it
        {{50, 60, 0, 0}, screen, {50, 60, 617, 462}},                // no size: the minimum
        {{3000, 40, 2000, 500}, second, {1920, 40, 1600, 500}},      // a screen that does not start at 0
        {{300, 300, 900, 900}, {0, 0, 600, 400}, {0, 0, 617, 462}},  // smaller than the minimum
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitToWorkArea(c.bounds, c.workArea, minimum), c.expected)
            << c.bounds.x() << "," << c.bounds.y() << " " << c.bounds.width() << "x" << c.bounds.height();
}

TEST(FadeAlphaTest, FollowsTheElapsedTime)
{
    EXPECT_EQ(fadeInAlpha(0, 200), 0);
    EXPECT_EQ(fadeInAlpha(100, 200), 128);
    EXPECT_EQ(fadeInAlpha(199, 200), 255);  // round(254.72), capped
    EXPECT_EQ(fadeInAlpha(500, 200), 255);
    EXPECT_EQ(fadeOutAlpha(0, 250), 255);
    EXPECT_EQ(fadeOutAlpha(125, 250), 128);  // round(127.5) away from zero
    EXPECT_EQ(fadeOutAlpha(400, 250), 0);
}

}  // namespace
}  // namespace zendrik::chrome
