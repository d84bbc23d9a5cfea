/*
 * Settles a close request while work may be running: it is granted, refused, or turned into a
 * wind-down with the window hidden. Once a wind-down has started, each timer tick decides anew
 * from the live state until closeTimerTick gives closeNow. The window is then closed through its
 * ordinary close event, which comes back to request() and finds allowed_ set.
 */
#include "shell/mainwindow/close_guard.h"

#include "shell/mainwindow/main_window_decisions.h"

#include <QWidget>

namespace zendrik::mainwindow {

namespace {

constexpr int kClosePollMs = 1500;

}  // namespace

CloseGuard::CloseGuard(OperationState& state, std::function<void()> stopSearch, QWidget& window)
    : QObject(&window),
      state_(state),
      stopSearch_(std::move(stopSearch)),
      window_(window),
      timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("CloseTimer"));
    timer_->setInterval(kClosePollMs);
    connect(timer_, &QTimer::timeout, this, &CloseGuard::tick);
}

bool CloseGuard::request(const std::function<bool()>& confirm)
{
    if (allowed_)
        return true;
    // A further request during the wind-down neither asks nor stops the work a second time.
    if (windingDown())
        return false;
    const ProjectStatus status = state_.Status;
    const CloseAnswer answer = closeRequest(state_.Working, status);
    if (answer == CloseAnswer::AskFirst && !confirm())
        return false;
    if (answer == CloseAnswer::Allow) {
        allowed_ = true;
        return true;
    }
    const WindDown steps = windDown(status);
    if (steps.stopScan)
        stopSearch_();
    if (steps.cancelProcess)
        state_.CancelProcess = true;
    timer_->start();
    window_.hide();
    return false;
}

void CloseGuard::tick()
{
    const CloseTick tick = closeTimerTick(state_.Working, state_.ThreadWorking, state_.Status, state_.CancelProcess);
    if (tick.stopScan)
        stopSearch_();
    if (!tick.closeNow) {
        window_.hide();
        return;
    }
    // allowed_ must be set before close(), because request() runs again inside that call.
    timer_->stop();
    allowed_ = true;
    window_.close();
}

}  // namespace zendrik::mainwindow
