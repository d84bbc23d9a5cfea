/*
 * Computes resize handles, dragged bounds, mask hits and window placement from the arguments
 * alone; nothing is remembered between calls. Far edges are worked out as start plus size, because
 * QRect's right() and bottom() lie one pixel short of that.
 */
#include "base/widgets/frame_geometry.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace zendrik::chrome {
namespace {

// The parts of a handle that do not depend on the window's size. Its rectangle does, so handleRect
// builds that on each call, in rows that must keep the same tag order.
struct HandlePlace {
    Qt::Edges edges;
    Qt::CursorShape cursor;
};

// Indexed by tag.
const std::array<HandlePlace, kHandleCount> kHandles{{
    {Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
    {Qt::TopEdge, Qt::SizeVerCursor},
    {Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
    {Qt::RightEdge, Qt::SizeHorCursor},
    {Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
    {Qt::BottomEdge, Qt::SizeVerCursor},
    {Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
    {Qt::LeftEdge, Qt::SizeHorCursor},
}};

const HandlePlace& handle(int tag)
{
    if (tag < 0 || tag >= kHandleCount)
        throw std::out_of_range("no resize handle " + std::to_string(tag));
    return kHandles[static_cast<std::size_t>(tag)];
}

constexpr int kEdgeThickness = 4;
constexpr int kTopEdgeEndFromRight = 98;  // leaves the caption buttons free

}  // namespace

Qt::Edges handleEdges(int tag)
{
    return handle(tag).edges;
}

Qt::CursorShape handleCursor(int tag)
{
    return handle(tag).cursor;
}

QRect handleRect(int tag, QSize window)
{
    const int w = window.width();
    const int h = window.height();
    // A 400 by 300 window gets a top strip of {0, 0, 302, 4} and a bottom right corner of {371,
    // 275, 29, 25}. Corners overlap the strips: (2, 2) lies in handles 0, 1 and 7, and choosing
    // between them is left to the caller. Below 98 pixels of width the top strip's width turns
    // negative, which makes an empty rectangle.
    const std::array<QRect, kHandleCount> places{{
        {0, 0, 26, 27},
        {0, 0, w - kTopEdgeEndFromRight, kEdgeThickness},
        {w - 17, 0, 17, 33},
        {w - kEdgeThickness, 0, kEdgeThickness, h - kEdgeThickness},
        {w - 29, h - 25, 29, 25},
        {0, h - kEdgeThickness, w, kEdgeThickness},
        {0, h - 30, 24, 30},
        {0, 0, kEdgeThickness, h - kEdgeThickness},
    }};
    // Has to come before the lookup, since operator[] does not check its index.
    handle(tag);  // checks the tag
    return places[static_cast<std::size_t>(tag)];
}

QRect resizedBounds(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width();  // exclusive
    int bottom = start.top() + start.height();
    // With left 100, right 400 and a minimum width of 200, a delta of 150 would put left at 250;
    // it stops at 200 and right stays at 400.
    if (edges & Qt::LeftEdge)
        left = std::min(left + delta.x(), right - minimum.width());
    if (edges & Qt::RightEdge)
        right = std::max(right + delta.x(), left + minimum.width());
    if (edges & Qt::TopEdge)
        top = std::min(top + delta.y(), bottom - minimum.height());
    if (edges & Qt::BottomEdge)
        bottom = std::max(bottom + delta.y(), top + minimum.height());
    return {left, top, right - left, bottom - top};
}

bool maskHit(const QImage& mask, QPoint point, QRgb activeColor)
{
    constexpr QRgb kColourBits = 0xFFFFFF;  // alpha plays no part
    // valid() comes first because pixel() may not be asked about a point outside the image; a null
    // mask therefore never hits.
    return mask.valid(point) && (mask.pixel(point) & kColourBits) == (activeColor & kColourBits);
}

QPoint keepOnScreen(const QRect& bounds, const QRect& workArea)
{
    constexpr int kVisible = 20;
    const int w = workArea.width();
    const int h = workArea.height();
    // Positions are taken relative to the work area, so one that does not start at (0, 0), as on a
    // second screen, works the same way.
    int left = bounds.left() - workArea.left();
    int top = bounds.top() - workArea.top();
    // On a work area 1920 wide, left 1950 becomes 1900. A window 300 wide at -290 shows only 10
    // pixels, so it moves to -280.
    if (left > w - kVisible)
        left = w - kVisible;
    else if (left + bounds.width() < kVisible)
        left = kVisible - bounds.width();
    if (top < 0)
        top = 0;
    else if (top > h - kVisible)
        top = h - kVisible;
    return {workArea.left() + left, workArea.top() + top};
}

QRect fitToWorkArea(const QRect& bounds, const QRect& workArea, QSize minimum)
{
    // The minimum is applied last, so it wins over the work area's size.
    const QSize size = bounds.size().boundedTo(workArea.size()).expandedTo(minimum);
    // A window that stays larger than the work area (its minimum size) keeps its top left corner on it.
    const int left = std::max(workArea.left(),
                              std::min(bounds.left(), workArea.left() + workArea.width() - size.width()));
    // max is outermost so that the top edge wins: a height of 900 on an area 800 high starting at
    // 0 gives -100 from min, then 0.
    const int top = std::max(workArea.top(),
                             std::min(bounds.top(), workArea.top() + workArea.height() - size.height()));
    return {QPoint(left, top), size};
}

}  // namespace zendrik::chrome
