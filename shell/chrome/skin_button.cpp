/*
 * Draws a push button from three pictures and leaves clicking and keyboard handling to
 * QAbstractButton. Hover events merely request a repaint; the picture is chosen at paint time from
 * the button's current state. The normal picture sets the button's size.
 */
#include "shell/chrome/skin_button.h"

#include "shell/chrome/skin.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zendrik::chrome {

SkinButton::SkinButton(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    // Without this attribute Qt sends no hover events, and event() would have nothing to repaint
    // on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab like any button, and pressed with Space.
    setFocusPolicy(Qt::StrongFocus);
    setPictures(name);
}

void SkinButton::setPictures(const QString& name)
{
    normal_ = skinPixmap(name + QStringLiteral("_normal"));
    hover_ = skinPixmap(name + QStringLiteral("_hover"));
    down_ = skinPixmap(name + QStringLiteral("_down"));
    resize(sizeHint());
    // Needed even after resize(): new pictures of the same size change no geometry and so would
    // cause no repaint.
    update();
}

QSize SkinButton::sizeHint() const
{
    return normal_.size();
}

SkinButton::Look SkinButton::look() const
{
    // The order sets the priority: a disabled button ignores the mouse, and a pressed one shows as
    // pressed although the mouse is over it too.
    if (!isEnabled())
        return Look::Normal;
    if (isDown())
        return Look::Down;
    return underMouse() ? Look::Hover : Look::Normal;
}

void SkinButton::paintEvent(QPaintEvent*)
{
    constexpr qreal kDisabledOpacity = 0.4;
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    // Indexed by the value of Look, so the order must stay Normal, Hover, Down.
    const QPixmap* pictures[] = {&normal_, &hover_, &down_};
    painter.drawPixmap(0, 0, *pictures[static_cast<int>(look())]);
    // The pictures show no focus of their own: a keyboard user sees it as a frame.
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

bool SkinButton::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    // The base class still needs the event, hover or not, for its own handling.
    return QAbstractButton::event(event);
}

}  // namespace zendrik::chrome
