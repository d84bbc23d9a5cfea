#pragma once
// The hints of a page's controls for the main window's hint area. A control's hint is its
// "hint" property (registered with the language controller like any other text); entering
// the control asks for it, and leaving one of the controls marked so asks to clear it.

#include <QObject>
#include <QString>

class QWidget;

namespace zendrik::options {

inline constexpr auto kHintProperty = "hint";

class HintSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void watch(QWidget* control, bool clearOnLeave = false);

signals:
    void hintRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

QString hintOf(const QObject* control);
void setHint(QObject* control, const QString& text);

}  // namespace zendrik::options
