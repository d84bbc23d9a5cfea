#pragma once
// The decisions of the window frame, as plain functions: where each resize handle
// sits and which edges it moves, the bounds a handle drag gives, whether a point is
// on a mask's active pixels, and how a window is kept reachable on the screen.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace zendrik::chrome {

// The eight resize handles by their tags: 0 top left, 1 top, 2 top right, 3 right,
// 4 bottom right, 5 bottom, 6 bottom left, 7 left.
inline constexpr int kHandleCount = 8;

Qt::Edges handleEdges(int tag);
Qt::CursorShape handleCursor(int tag);

// The handle's place on a window of the given size.
QRect handleRect(int tag, QSize window);

// The bounds after dragging a handle that moves `edges` by `delta` from where it was
// pressed, starting from `start`. An edge stops where the size would fall below
// `minimum`; the opposite edge stays where it is.
QRect resizedBounds(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

// True when the point lies on the mask and its pixel has the active colour.
bool maskHit(const QImage& mask, QPoint point, QRgb activeColor);

// The top-left corner that keeps at least 20 pixels of the window on the work area
// horizontally and its top edge between the work area's top and 20 pixels above its bottom.
QPoint keepOnScreen(const QRect& bounds, const QRect& workArea);

// Bounds brought inside the work area: the size first (never below `minimum`), then the
// position, so that a size saved on a bigger screen shows the whole window.
QRect fitToWorkArea(const QRect& bounds, const QRect& workArea, QSize minimum);

}  // namespace zendrik::chrome
