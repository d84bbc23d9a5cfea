/*
 * Watches controls through an event filter and emits hintRequested with the hint on entering, or
 * with an empty text on leaving a control marked for it. The mark and the plain hint are
 * properties of the control itself; a function in composers_ takes precedence over the plain hint.
 */
#include "base/widgets/hint_source.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace zendrik::options {
namespace {
constexpr auto kClearOnLeave = "hintClearsOnLeave";
}

QString hintOf(const QObject* control)
{
    return control->property(kHintProperty).toString();
}

void setHint(QObject* control, const QString& text)
{
    control->setProperty(kHintProperty, text);
}

void HintSource::watch(QWidget* control, bool clearOnLeave)
{
    control->setProperty(kClearOnLeave, clearOnLeave);
    control->installEventFilter(this);
}

void HintSource::watch(QWidget* control, std::function<QString()> compose, bool clearOnLeave)
{
    composers_[control] = std::move(compose);
    // The key is a bare pointer, so the entry must go with its control, or a later object at the
    // same address would inherit the function.
    connect(control, &QObject::destroyed, this, [this, control] { composers_.erase(control); });
    watch(control, clearOnLeave);
}

bool HintSource::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        const auto composer = composers_.find(watched);
        emit hintRequested(composer != composers_.end() ? composer->second() : hintOf(watched));
    } else if (event->type() == QEvent::Leave && watched->property(kClearOnLeave).toBool())
        emit hintRequested(QString());
    // The events are only observed; the control still handles them itself.
    return false;
}

}  // namespace zendrik::options
