/*
 * Draws a button from three pictures chosen by its current state. setPictures can swap the set at
 * run time, which also resizes the button to the normal picture; painting asks look() afresh each
 * time.
 */
#include "skin_button.h"

#include "skin.h"

#include <QEvent>
#include <QPainter>

namespace zendrik::chrome {

TSkinButton::TSkinButton(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setPictures(name);
}

void TSkinButton::setPictures(const QString& name)
{
    normal_ = skinPixmap(name + QStringLiteral("_normal"));
    hover_ = skinPixmap(name + QStringLiteral("_hover"));
    down_ = skinPixmap(name + QStringLiteral("_down"));
    resize(sizeHint());
    update();
}

QSize TSkinButton::sizeHint() const
{
    return normal_.size();
}

// Disabled is tested first, then pressed, so a pressed button under the mouse shows the down
// picture.
TSkinButton::Look TSkinButton::look() const
{
    if (!isEnabled())
        return Look::Normal;
    if (isDown())
        return Look::Down;
    return underMouse() ? Look::Hover : Look::Normal;
}

void TSkinButton::paintEvent(QPaintEvent*)
{
    constexpr qreal kDisabledOpacity = 0.4;
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    // The order must follow the Look enum, whose value is the index.
    const QPixmap* pictures[] = {&normal_, &hover_, &down_};
    painter.drawPixmap(0, 0, *pictures[static_cast<int>(look())]);
}

bool TSkinButton::event(QEvent* event)
{
    // The picture depends on the mouse position, so entering and leaving must trigger a repaint.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}

}  // namespace zendrik::chrome
