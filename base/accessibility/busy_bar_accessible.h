#pragma once
// A progress bar read with its value and, while the work it shows goes on, the state "busy";
// a bar that moves without a figure (indexing) is busy too.

#include <QAccessibleWidget>

class QProgressBar;

namespace zendrik::accessibility {

inline constexpr auto kBusyProperty = "zendrikBusy";

class BusyBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BusyBarAccessible(QProgressBar* bar);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 0; }

private:
    QProgressBar& bar() const;
};

}  // namespace zendrik::accessibility
