/*
 * Filters a window's mouse events and turns a left press on a drag point into a move. MouseDown
 * either hands the move to the window system or sets cursorDown_ and notes the cursor's offset;
 * MouseMove and MouseUp act only while cursorDown_ is set. A true result from the filter keeps the
 * event from the window.
 */
#include "base/widgets/form_drag.h"

#include "base/widgets/frame_geometry.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace zendrik::chrome {

FormDrag::FormDrag(QWidget* form)
    : QObject(form),
      form_(form),
      systemMove_([](QWindow& window) { return window.startSystemMove(); })
{
    if (form)
        form->installEventFilter(this);
}

void FormDrag::setActive(bool active)
{
    active_ = active;
    // A move cut off here ends without OnEndMove.
    if (!active)
        cursorDown_ = false;
}

bool FormDrag::IsDragPoint(QPoint windowPoint) const
{
    if (!useMask_ || mask_.isNull())
        return true;
    return maskHit(mask_, windowPoint, activeColor_);
}

bool FormDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        return mouse.button() == Qt::LeftButton && MouseDown(mouse);
    }
    case QEvent::MouseMove:
        return MouseMove(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton && MouseUp();
    default:
        return false;
    }
}

bool FormDrag::MouseDown(const QMouseEvent& event)
{
    if (!active_ || !form_)
        return false;
    const QPoint cursor = event.globalPosition().toPoint();
    if (!IsDragPoint(form_->mapFromGlobal(cursor)))
        return false;
    bool allow = true;
    // allow is a local read right after the emit, so a slot must be connected directly; a queued
    // one would answer too late.
    emit OnStartMove(&allow);
    if (!allow)
        return false;
    // After a handover cursorDown_ stays false, so Moving() is false and neither OnMove nor
    // OnEndMove follows.
    if (QWindow* window = form_->windowHandle(); window && systemMove_(*window))
        return true;  // the window system moves it from here on
    cursorDown_ = true;
    // A press at (510, 320) on a window at (500, 300) gives (10, 20); with the cursor at (600,
    // 400), MouseMove then puts the window at (590, 380).
    cursorDiff_ = cursor - form_->pos();
    return true;
}

bool FormDrag::MouseMove(const QMouseEvent& event)
{
    if (!cursorDown_ || !form_)
        return false;
    form_->move(event.globalPosition().toPoint() - cursorDiff_);
    emit OnMove();
    return true;
}

bool FormDrag::MouseUp()
{
    if (!cursorDown_)
        return false;
    cursorDown_ = false;
    emit OnEndMove();
    return true;
}

}  // namespace zendrik::chrome
