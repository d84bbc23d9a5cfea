// The frame builds on pictures whose every pixel names its own column and row, so a
// built picture tells where each of its pixels was copied from.

#include "shell/chrome/frame_builds.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace zendrik::chrome {
namespace {

QImage coordinatePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, ((x >> 8) << 4) | (y >> 8), y & 0xFF));
    return image;
}

int sourceColumn(QRgb pixel)
{
    return qRed(pixel) | ((qGreen(pixel) >> 4) << 8);
}

int sourceRow(QRgb pixel)
{
    return qBlue(pixel) | ((qGreen(pixel) & 0xF) << 8);
}

QImage blackWhitePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter(&image).fillRect(QRect(20, 1, width - 40, height - 1), Qt::white);
    return image;
}

TEST(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven)
{
    const struct {
        int numerator, denominator, expected;
    } cases[] = {{0, 35, 0},  {17, 35, 0}, {18, 35, 1}, {100, 35, 3}, {60, 25, 2},   {5, 10, 0},
                 {15, 10, 2}, {25, 10, 2}, {35, 10, 4}, {-5, 10, 0},  {-15, 10, -2}, {101, 10, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.numerator, c.denominator), c.expected) << c.numerator << "/" << c.denominator;
}

TEST(ClearedImageTest, IsWhiteInsideABlackFrame)
{
    const QImage image = clearedImage({5, 4});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool frame = x == 0 || y == 0 || x == 4 || y == 3;
            EXPECT_EQ(image.pixel(x, y), frame ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
        }
    }
}

TEST(FrameBuildsTest, AtTheDesignSizeEveryBuildGivesThePictureUnchanged)
{
    const QImage background = coordinatePicture(617, 462);
    const QImage outline = blackWhitePicture(617, 462);
    const QImage dragBand = blackWhitePicture(616, 95);
    EXPECT_EQ(BuildBackground(background, {617, 462}), background);
    EXPECT_EQ(BuildShapeMask(outline, {617, 462}), outline);
    EXPECT_EQ(BuildDragMask(dragBand, 616), dragBand);
}

// Where each column of the built background comes from, as the stretch is described:
// 100 more columns give 4 strips over columns 535 to 675, which overwrite the first
// 40 columns of the right part copied to 635 to 717.
int expectedBackgroundColumn(int x, int extra)
{
    if (x < 535)
        return x;
    const int strips = extra == 100 ? 4 : extra == 0 ? 1 : -1;
    if (x < 535 + 35 * strips)
        return 535 + (x - 535) % 35;
    return x - extra;
}

// 60 more rows give 3 bands of 25 rows over rows 362 to 437; the bottom 100 rows go to
// 422 to 522 first.
int expectedBackgroundRow(int y, int extra)
{
    if (y < 362)
        return y;
    const int bands = extra == 60 ? 3 : extra == 0 ? 1 : -1;
    if (y < 362 + 25 * bands)
        return 362 + (y - 362) % 25;
    return y - extra;
}

TEST(FrameBuildsTest, BackgroundStretchedWiderAndTaller)
{
    const QImage background = coordinatePicture(617, 462);
    const struct {
        int extraWidth, extraHeight;
    } sizes[] = {{100, 0}, {0, 60}, {100, 60}};
    for (const auto& size : sizes) {
        const QImage built = BuildBackground(background, {617 + size.extraWidth, 462 + size.extraHeight});
        ASSERT_EQ(built.size(), QSize(617 + size.extraWidth, 462 + size.extraHeight));
        for (int y = 0; y < built.height(); ++y) {
            for (int x = 0; x < built.width(); ++x) {
                const QRgb pixel = built.pixel(x, y);
                ASSERT_EQ(sourceColumn(pixel), expectedBackgroundColumn(x, size.extraWidth))
                    << "+" << size.extraWidth << "/+" << size.extraHeight << " at " << x << "," << y;
                ASSERT_EQ(sourceRow(pixel), expectedBackgroundRow(y, size.extraHeight))
                    << "+" << size.extraWidth << "/+" << size.extraHeight << " at " << x << "," << y;
            }
        }
    }
    // The cases as they read: columns 635 to 675 show strip pixels, rows 422 to 437 band pixels.
    const QImage built = BuildBackground(background, {717, 522});
    EXPECT_EQ(sourceColumn(built.pixel(635, 10)), 535 + 100 % 35);
    EXPECT_EQ(sourceColumn(built.pixel(674, 10)), 569);  // the last strip column
    EXPECT_EQ(sourceColumn(built.pixel(675, 10)), 575);  // the right part from here on
    EXPECT_EQ(sourceRow(built.pixel(10, 422)), 362 + 60 % 25);
    EXPECT_EQ(sourceRow(built.pixel(10, 436)), 386);  // the last band row
    EXPECT_EQ(sourceRow(built.pixel(10, 437)), 377);  // the bottom rows from here on
}

TEST(FrameBuildsTest, ShapeMaskKeepsTheClearedColumnsBetweenItsParts)
{
    const QImage outline = coordinatePicture(617, 462);
    const QImage built = BuildShapeMask(outline, {717, 522});
    for (int y = 0; y < built.height(); ++y) {
        const int row = expectedBackgroundRow(y, 60);
        ASSERT_EQ(built.pixel(534, y), outline.pixel(534, row)) << y;
        ASSERT_EQ(built.pixel(635, y), outline.pixel(535, row)) << y;
        ASSERT_EQ(built.pixel(716, y), outline.pixel(616, row)) << y;
        // Between the parts: the cleared scratch, black only in its first row.
        const QRgb cleared = row == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int x = 535; x < 635; ++x)
            ASSERT_EQ(built.pixel(x, y), cleared) << x << "," << y;
    }
}

TEST(FrameBuildsTest, DragMaskStretchesItsTenColumnStrip)
{
    const QImage dragBand = coordinatePicture(616, 95);
    const QImage built = BuildDragMask(dragBand, 717);
    ASSERT_EQ(built.size(), QSize(717, 95));
    // 101 more columns: round(10.1) + 1 = 11 strips over 525 to 635; the right part at 626.
    for (int x = 0; x < 717; ++x) {
        const int expected = x < 525 ? x : x < 635 ? 525 + (x - 525) % 10 : x - 101;
        for (int y : {0, 50, 94})
            ASSERT_EQ(sourceColumn(built.pixel(x, y)), expected) << x;
    }
    EXPECT_EQ(sourceRow(built.pixel(3, 94)), 94);
}

TEST(FrameBuildsTest, OneBitMaskIsBlackAndWhite)
{
    QImage mask(3, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(20, 20, 20));
    mask.setPixel(1, 0, qRgb(240, 240, 240));
    mask.setPixel(2, 0, qRgb(0, 0, 0));
    const QImage bits = oneBitMask(mask);
    EXPECT_EQ(bits.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bits.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bits.pixel(2, 0), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace zendrik::chrome
