/*
 * Decides which accessible interface answers for a widget. The marking functions install the
 * factory, record the mark as a dynamic property and drop an interface that already exists, so
 * that Qt's next request reaches the factory and finds the mark. A value label is known by its
 * class instead, and the busy state is a property that the bar's interface reads whenever it is
 * asked.
 */
#include "base/accessibility/accessible_interfaces.h"

#include "base/accessibility/busy_bar_accessible.h"
#include "base/accessibility/item_tree_accessible.h"
#include "base/accessibility/labelled_combo_accessible.h"
#include "base/accessibility/split_button_accessible.h"
#include "base/accessibility/value_label.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeView>

#include <mutex>

namespace zendrik::accessibility {

namespace {

constexpr auto kRole = "zendrikAccessibleRole";
constexpr auto kItemTree = "zendrikItemTree";
constexpr auto kSplitButton = "zendrikSplitButton";
constexpr auto kNamedCombo = "zendrikNamedCombo";

// An interface Qt made for the widget before it was marked (an accessibility event of its
// construction asks for one) gives way to the one the mark calls for.
void Renew(QWidget* widget)
{
    // The query below would create an interface where there is none, which is wasted work while no
    // assistive tool is listening.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Asked once for every class a widget is, most derived first: the first answer counts.
QAccessibleInterface* Interface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Answers only under the widget's own class name. A subclass of QTreeView is still served,
    // since the casts below accept derived classes.
    if (!widget || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // Tested first, so an explicit role wins over the other marks.
    if (const QVariant role = widget->property(kRole); role.isValid())
        return new QAccessibleWidget(widget, role.value<QAccessible::Role>());
    if (auto* label = qobject_cast<ValueLabel*>(widget))
        return new ValueLabelAccessible(label);
    if (auto* tree = qobject_cast<QTreeView*>(widget); tree && tree->property(kItemTree).toBool())
        return new ItemTreeAccessible(tree);
    if (auto* button = qobject_cast<QToolButton*>(widget); button && button->property(kSplitButton).toBool())
        return new SplitButtonAccessible(button);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->property(kNamedCombo).toBool())
        return new LabelledComboAccessible(combo);
    // Progress bars need no mark: the class alone is enough.
    if (auto* bar = qobject_cast<QProgressBar*>(widget))
        return new BusyBarAccessible(bar);
    // Null leaves the widget to Qt's own interfaces.
    return nullptr;
}

}  // namespace

void InstallFactory()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&Interface); });
}

void SetRole(QWidget* widget, QAccessible::Role role)
{
    InstallFactory();
    widget->setProperty(kRole, QVariant::fromValue(role));
    Renew(widget);
}

void ReadAsItemTree(QTreeView* tree)
{
    InstallFactory();
    tree->setProperty(kItemTree, true);
    Renew(tree);
}

void ReadAsSplitButton(QToolButton* button)
{
    InstallFactory();
    button->setProperty(kSplitButton, true);
    Renew(button);
}

void ReadAsNamedCombo(QComboBox* combo)
{
    InstallFactory();
    combo->setProperty(kNamedCombo, true);
    Renew(combo);
}

void ReadAsValue(QWidget* label)
{
    InstallFactory();
    Renew(label);
}

void SetBusy(QProgressBar* bar, bool busy)
{
    InstallFactory();
    // A property never set reads as false, so a first call with false sends no event.
    if (bar->property(kBusyProperty).toBool() == busy)
        return;
    // Set before the event goes out, so that a reader asking for the state in reply gets the new
    // one.
    bar->setProperty(kBusyProperty, busy);
    QAccessible::State changed;
    // The event names the state that changed, not its new value, so this is true when the work
    // ends as well.
    changed.busy = true;
    QAccessibleStateChangeEvent event(bar, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace zendrik::accessibility
