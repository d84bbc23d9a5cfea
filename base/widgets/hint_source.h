#pragma once
// The hints of a page's controls for the main window's hint area. A control's hint is its
// "hint" property (registered with the language controller like any other text), or a text
// composed when the mouse enters it; entering the control asks for it, and leaving one of the
// controls marked so asks to clear it.

#include <QObject>
#include <QString>

#include <functional>
#include <unordered_map>

class QWidget;

namespace zendrik::options {

inline constexpr auto kHintProperty = "hint";

class HintSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void watch(QWidget* control, bool clearOnLeave = false);
    // The hint of `control` is what `compose` returns as the mouse enters it.
    void watch(QWidget* control, std::function<QString()> compose, bool clearOnLeave = false);

signals:
    void hintRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unordered_map<const QObject*, std::function<QString()>> composers_;
};

QString hintOf(const QObject* control);
void setHint(QObject* control, const QString& text);

}  // namespace zendrik::options
