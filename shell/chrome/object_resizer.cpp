/*
 * Lets handles on a widget's edges and corners resize that widget. A handle passes its mouse
 * events to the shared ObjectResizer, which first offers the resize to the window system and
 * otherwise tracks the drag itself from the cursor and bounds stored at the press. A drag
 * therefore runs as press, moves, release, and nodePositioning_ tells listeners whether one of
 * these own drags is under way. Separately, a handle watches its parent's size and puts itself
 * back in place.
 */
#include "shell/chrome/object_resizer.h"

#include "base/accessibility/accessible_interfaces.h"
#include "base/widgets/frame_geometry.h"

#include <QMouseEvent>
#include <QWindow>

#include <array>

namespace zendrik::chrome {

namespace {

// In the order of the handles' tags.
constexpr std::array<const char*, kHandleCount> kHandleNames{
    "Resize from the top left corner",     "Resize from the top edge",
    "Resize from the top right corner",    "Resize from the right edge",
    "Resize from the bottom right corner", "Resize from the bottom edge",
    "Resize from the bottom left corner",  "Resize from the left edge",
};

}  // namespace

ResizeHandle::ResizeHandle(int tag, ObjectResizer& resizer, QWidget* parent)
    : QWidget(parent),
      tag_(tag),
      resizer_(resizer)
{
    setObjectName(QStringLiteral("ResizeHandle%1").arg(tag));
    setCursor(handleCursor(tag));
    // A strip the mouse resizes the window by: read as the divider it is, named by its place.
    accessibility::SetRole(this, QAccessible::Separator);
    // The remainder keeps the lookup inside the name table for a tag past its end.
    setAccessibleName(QString::fromLatin1(kHandleNames[std::size_t(tag) % kHandleNames.size()]));
    ObjectResizer::PositionNodes(*this);
    if (parent)
        parent->installEventFilter(this);
}

bool ResizeHandle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        ObjectResizer::PositionNodes(*this);
    // The parent must still receive its own resize event, so nothing is swallowed here.
    return false;
}

void ResizeHandle::mousePressEvent(QMouseEvent* event)
{
    resizer_.NodeMouseDown(*this, event->button(), event->globalPosition().toPoint());
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    resizer_.NodeMouseMove(*this, event->globalPosition().toPoint());
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent*)
{
    resizer_.NodeMouseUp(*this);
}

ObjectResizer::ObjectResizer(QObject* parent)
    : QObject(parent),
      systemResize_([](QWindow& window, Qt::Edges edges) { return window.startSystemResize(edges); })
{
}

QPoint ObjectResizer::cursorIn(const QWidget& control, QPoint globalCursor)
{
    // The position is taken in a system that stays still while the control moves; coordinates of
    // the handle itself would shift with each change of the left or top edge. A widget that is not
    // a window has a parent, so the pointer needs no check.
    return control.isWindow() ? globalCursor : control.parentWidget()->mapFromGlobal(globalCursor);
}

void ObjectResizer::NodeMouseDown(ResizeHandle& handle, Qt::MouseButton button, QPoint globalCursor)
{
    currControl_ = handle.parentWidget();
    if (!currControl_ || !positionRunTime_ || button != Qt::LeftButton)
        return;
    // A child widget, or a window without a native handle yet, goes straight to the drag below.
    // When the window system takes over, nodePositioning_ stays false, so later moves are ignored
    // and no NodeReleased follows.
    if (QWindow* window = currControl_->isWindow() ? currControl_->windowHandle() : nullptr;
        window && systemResize_(*window, handleEdges(handle.tag())))
        return;  // the window system resizes it from here on
    nodePositioning_ = true;
    oldPos_ = cursorIn(*currControl_, globalCursor);
    startBounds_ = currControl_->geometry();
}

void ObjectResizer::NodeMouseMove(ResizeHandle& handle, QPoint globalCursor)
{
    if (!nodePositioning_ || !currControl_)
        return;
    // Measured from the press, not from the previous move: a press at x 100 and a cursor now at
    // 130 give 30 applied to the starting bounds. Rounding or a stop at the minimum size thus
    // never adds up over a drag.
    const QPoint delta = cursorIn(*currControl_, globalCursor) - oldPos_;
    const QRect bounds = resizedBounds(startBounds_, handleEdges(handle.tag()), delta, currControl_->minimumSize());
    if (bounds != currControl_->geometry()) {
        currControl_->setGeometry(bounds);
        emit NodeMoved(currControl_);
    }
}

void ObjectResizer::NodeMouseUp(ResizeHandle& handle)
{
    // The drag state is cleared before the signal goes out, so a slot already sees the drag as
    // ended. A control destroyed during the drag has turned the guarded pointer null, and then
    // nothing is emitted.
    const bool wasPositioning = nodePositioning_;
    nodePositioning_ = false;
    QWidget* control = currControl_;
    currControl_ = nullptr;
    if (wasPositioning && control) {
        PositionNodes(handle);
        emit NodeReleased(control);
    }
}

void ObjectResizer::PositionNodes(ResizeHandle& handle)
{
    if (const QWidget* parent = handle.parentWidget())
        handle.setGeometry(handleRect(handle.tag(), parent->size()));
}

}  // namespace zendrik::chrome
