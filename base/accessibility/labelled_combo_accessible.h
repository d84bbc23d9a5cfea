#pragma once
// A drop-down list named for what it chooses ("Interface Language") and valued by what it shows
// ("Deutsch"): Qt's own takes the shown entry for the name on this desktop.

#include <QAccessibleWidget>

class QComboBox;

namespace zendrik::accessibility {

class LabelledComboAccessible : public QAccessibleWidget {
public:
    explicit LabelledComboAccessible(QComboBox* combo);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox& combo() const;
};

}  // namespace zendrik::accessibility
