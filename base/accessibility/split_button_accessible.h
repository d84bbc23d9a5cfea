#pragma once
// A tool button with a drop-down arrow beside its main part ("Auto Select", "Delete Checked",
// "Open..."): read as a button whose first action, Press, does what a click on it does, and
// whose second, ShowMenu, opens its menu. Qt's own offers only the menu.

#include <QAccessibleWidget>

class QToolButton;

namespace zendrik::accessibility {

class SplitButtonAccessible : public QAccessibleWidget {
public:
    explicit SplitButtonAccessible(QToolButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QToolButton& button() const;
};

}  // namespace zendrik::accessibility
