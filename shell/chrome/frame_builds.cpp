/*
 * Stretches the frame pictures by copying pixel blocks, without scaling them. A build converts its
 * picture to RGB32 and runs a horizontal pass onto a cleared image; the background and the outline
 * then go through a vertical pass that reads this scratch image. In both passes the moved edge
 * part is drawn before the repeated strips, so the strips overwrite its beginning. The passes
 * share no state, and the split and strip sizes come from the skin layout.
 */
#include "shell/chrome/frame_builds.h"

#include "shell/chrome/skin_layout.h"

#include <QPainter>

namespace zendrik::chrome {
namespace {

using namespace skin;

// Copies source's columns [from, to) (all its rows) to column x of target.
void copyColumns(QPainter& target, const QImage& source, int from, int to, int x)
{
    target.drawImage(QPoint(x, 0), source, QRect(from, 0, to - from, source.height()));
}

// Copies source's rows [from, to) (all its columns) to row y of target.
void copyRows(QPainter& target, const QImage& source, int from, int to, int y)
{
    target.drawImage(QPoint(0, y), source, QRect(0, from, source.width(), to - from));
}

// The horizontal pass: source stretched to width, on a cleared width x height image.
// stripWidth 0 leaves the columns in between as cleared.
QImage stretchColumns(const QImage& source, int width, int height, int split, int stripWidth)
{
    QImage scratch = clearedImage({width, height});
    QPainter painter;
    painter.begin(&scratch);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    copyColumns(painter, source, 0, split, 0);
    copyColumns(painter, source, split, source.width(), width - source.width() + split);
    // With a 617-wide picture, split 535 and strip 35, a width of 700 puts the right part at 618.
    // The strips number round(83 / 35) + 1 = 3 and cover 535 to 640, closing the gap and running
    // 22 columns into the right part. The extra strip is what closes the gap when the division
    // rounds down. A window no wider than the split, such as the 460 of the about box, gets no
    // strips.
    if (stripWidth > 0 && width > split) {
        const int strips = roundHalfEven(width - source.width(), stripWidth) + 1;
        for (int k = 0; k < strips; ++k)
            copyColumns(painter, source, split, split + stripWidth, split + stripWidth * k);
    }
    return scratch;
}

// The vertical pass over a scratch image whose designed height is sourceHeight.
QImage stretchRows(const QImage& scratch, int sourceHeight, int height)
{
    QImage result = clearedImage({scratch.width(), height});
    QPainter painter;
    painter.begin(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Rows are counted from the picture's height, not the scratch image's: what lies below
    // sourceHeight in the scratch is just cleared filling and must not be copied.
    const int bottom = sourceHeight - kBottomRows;
    copyRows(painter, scratch, 0, bottom, 0);
    copyRows(painter, scratch, bottom, sourceHeight, height - kBottomRows);
    if (bottom < height) {
        // From 462 to 500 rows this gives round(38 / 25) + 1 = 3 bands from row 362 to 437, over
        // the start of the bottom part at 400.
        const int bands = roundHalfEven(height - sourceHeight, kBackgroundStripHeight) + 1;
        for (int k = 0; k < bands; ++k)
            copyRows(painter, scratch, bottom, bottom + kBackgroundStripHeight, bottom + kBackgroundStripHeight * k);
    }
    return result;
}

}  // namespace

int roundHalfEven(int numerator, int denominator)
{
    int quotient = numerator / denominator;
    int remainder = numerator % denominator;
    // C++ division truncates towards zero; this step makes the remainder non-negative, so -7 / 10
    // becomes quotient -1, remainder 3.
    if (remainder < 0) {  // floor division
        --quotient;
        remainder += denominator;
    }
    // On a tie only an odd quotient moves up: 35 / 10 gives 4, and 45 / 10 gives 4 as well.
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

QImage clearedImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the given width and height, hence the - 1 to keep the
    // right and bottom lines inside the image.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

QImage BuildBackground(const QImage& background, QSize size)
{
    const QImage source = background.convertToFormat(QImage::Format_RGB32);
    const QImage scratch = stretchColumns(source, size.width(), size.height(), kBackgroundSplitX,
                                          kBackgroundStripWidth);
    return stretchRows(scratch, source.height(), size.height());
}

QImage BuildShapeMask(const QImage& outline, QSize size)
{
    const QImage source = outline.convertToFormat(QImage::Format_RGB32);
    const QImage scratch = stretchColumns(source, size.width(), size.height(), kBackgroundSplitX, 0);
    return stretchRows(scratch, source.height(), size.height());
}

QImage BuildDragMask(const QImage& dragBand, int width)
{
    const QImage source = dragBand.convertToFormat(QImage::Format_RGB32);
    return stretchColumns(source, width, source.height(), kDragBandSplitX, kDragBandStripWidth);
}

QImage oneBitMask(const QImage& mask)
{
    // The round trip through one bit leaves exactly pure black and pure white, so a later
    // comparison with an exact colour catches every dark pixel.
    return mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace zendrik::chrome
