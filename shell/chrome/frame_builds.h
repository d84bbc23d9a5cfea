#pragma once
// The main window's frame pictures stretched to any window size. Pure functions on
// images: every copy is a rectangle copy of pixels, later copies overwrite earlier
// ones, and the counts of repeated strips round half to even. Masks are black and
// white; a window size at or above the design size is expected (its minimum).

#include <QImage>
#include <QSize>

namespace zendrik::chrome {

// round(numerator / denominator), halves to even; denominator > 0.
int roundHalfEven(int numerator, int denominator);

// A w x h image filled white inside a one-pixel black frame: what the builds start from.
QImage clearedImage(QSize size);

// The background: the left columns stay, the right columns follow the right edge,
// and a 35-column strip after the split is repeated in between; the same again
// for the rows, with the bottom 100 rows following the bottom edge.
QImage BuildBackground(const QImage& background, QSize size);

// The outline: as the background, but the columns in between keep the cleared
// content (no strips); the rows are stretched as the background's.
QImage BuildShapeMask(const QImage& outline, QSize size);

// The drag band: width W, the band picture's height; a 10-column strip repeated.
QImage BuildDragMask(const QImage& dragBand, int width);

// Black and white only, as the masks are used (every pixel of half brightness or
// more turns white).
QImage oneBitMask(const QImage& mask);

}  // namespace zendrik::chrome
