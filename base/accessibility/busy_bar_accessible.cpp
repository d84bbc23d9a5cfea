/*
 * Reads a progress bar live: figures come straight from the widget at each query, and the busy
 * state combines the kBusyProperty mark with the bar's range.
 */
#include "base/accessibility/busy_bar_accessible.h"

#include <QProgressBar>

namespace zendrik::accessibility {

BusyBarAccessible::BusyBarAccessible(QProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

QProgressBar& BusyBarAccessible::bar() const
{
    // The cast holds because the constructor takes nothing but a QProgressBar.
    return *static_cast<QProgressBar*>(widget());
}

QString BusyBarAccessible::text(QAccessible::Text t) const
{
    // A range of 0 to 0 has no figure to speak, so the value is empty; 0 to 100 gives the bar's
    // own text.
    if (t == QAccessible::Value)
        return bar().maximum() > bar().minimum() ? bar().text() : QString();
    return QAccessibleWidget::text(t);
}

QAccessible::State BusyBarAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    // An empty range counts as busy even without the mark.
    state.busy = bar().property(kBusyProperty).toBool() || bar().maximum() == bar().minimum();
    return state;
}

void* BusyBarAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant BusyBarAccessible::currentValue() const
{
    return bar().value();
}

QVariant BusyBarAccessible::maximumValue() const
{
    return bar().maximum();
}

QVariant BusyBarAccessible::minimumValue() const
{
    return bar().minimum();
}

}  // namespace zendrik::accessibility
