/*
 * Presents a tool button with a menu as one control that can be pressed or opened. The actions
 * offered by actionNames() are the ones doAction() carries out, and what neither handles goes on
 * to QAccessibleWidget. State is read from the button and its menu on each call.
 */
#include "base/accessibility/split_button_accessible.h"

#include <QMenu>
#include <QToolButton>

namespace zendrik::accessibility {

SplitButtonAccessible::SplitButtonAccessible(QToolButton* button)
    : QAccessibleWidget(button, QAccessible::ButtonDropDown)
{
}

QToolButton& SplitButtonAccessible::button() const
{
    return *static_cast<QToolButton*>(widget());
}

QString SplitButtonAccessible::text(QAccessible::Text t) const
{
    // A name set explicitly on the widget wins; otherwise the caption serves without its mnemonic
    // mark, so "&Open" is read as "Open".
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return button().text().remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
}

QAccessible::State SplitButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.pressed = button().isDown();
    // The menu may be null, which counts as not expanded.
    state.expanded = button().menu() && button().menu()->isVisible();
    return state;
}

QStringList SplitButtonAccessible::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
}

void SplitButtonAccessible::doAction(const QString& actionName)
{
    // A caller can request an action without asking for the list first, so the disabled case is
    // turned away here as well as in actionNames().
    if (!widget()->isEnabled())
        return;
    // Both run after the caller has its answer, as a pressed button of Qt's does: what they
    // open (a menu, a question) waits for the user.
    if (actionName == pressAction())
        button().animateClick();
    else if (actionName == showMenuAction())
        QMetaObject::invokeMethod(&button(), &QToolButton::showMenu, Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList SplitButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace zendrik::accessibility
