/*
 * Sets up tool tips application-wide with a style sheet rule for the frame and an event filter
 * that shows a widget's tip itself, since QToolTip takes the display time per call. Widgets with a
 * duration of their own keep Qt's handling.
 */
#include "results/qt/hint_window_style.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace zendrik::results {

namespace {

constexpr auto kToolTipRule = "QToolTip { border: 1px solid black; padding: 2px 3px; }";

}  // namespace

void HintWindowStyle::install()
{
    auto* app = qApp;
    // The installed filter is a child of the application, so finding one means the rule was
    // already appended.
    if (!app || app->findChild<HintWindowStyle*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new HintWindowStyle(app));
    app->setStyleSheet(app->styleSheet() + QLatin1String(kToolTipRule));
}

bool HintWindowStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Every widget's tool tip stays for the same pause; one without a tip shows none.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty() || widget->toolTipDuration() > 0)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHidePauseMs);
    return true;
}

}  // namespace zendrik::results
