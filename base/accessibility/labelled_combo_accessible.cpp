/*
 * Presents a combo box to assistive technology with the shown entry as its value and the popup's
 * list as its single child. Other texts, the name among them, come from QAccessibleWidget. State
 * and child are read from the widget on each call, so nothing here needs updating when the combo
 * changes.
 */
#include "base/accessibility/labelled_combo_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace zendrik::accessibility {

LabelledComboAccessible::LabelledComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox& LabelledComboAccessible::combo() const
{
    return *static_cast<QComboBox*>(widget());
}

QString LabelledComboAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return combo().currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State LabelledComboAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.hasPopup = true;
    // The view's visibility stands for the open popup; collapsed is its complement, so exactly one
    // of the two is set.
    state.expanded = combo().view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

// The list it opens, as Qt's own has it.
QAccessibleInterface* LabelledComboAccessible::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(combo().view()) : nullptr;
}

int LabelledComboAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Must agree with child(): the view has index 0, and null or an interface of another object
    // gives -1.
    return child && child->object() == combo().view() ? 0 : -1;
}

QStringList LabelledComboAccessible::actionNames() const
{
    return widget()->isEnabled() ? QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames()
                                 : QStringList{};
}

// Both actions open the popup through a queued call, so the caller gets control back before the
// list appears.
void LabelledComboAccessible::doAction(const QString& actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction())
        QMetaObject::invokeMethod(&combo(), &QComboBox::showPopup, Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

}  // namespace zendrik::accessibility
