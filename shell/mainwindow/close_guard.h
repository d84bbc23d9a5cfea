#pragma once
// Closing the main window while the engine is busy. A running scan is asked about
// first; then the busy work is told to wind down, the window hides, and a timer closes
// it once nothing runs any more.

#include "engine/project_state.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace zendrik::mainwindow {

class CloseGuard : public QObject {
    Q_OBJECT
public:
    // stopSearch stops a running scan; window is the window to hide and close.
    CloseGuard(OperationState& state, std::function<void()> stopSearch, QWidget& window);

    // A close request: true when the window may close now. confirm asks whether to stop
    // a running scan and close; false keeps everything as it is.
    bool request(const std::function<bool()>& confirm);
    // The close was granted: nothing ran, or everything has wound down.
    bool allowed() const { return allowed_; }
    bool windingDown() const { return timer_->isActive(); }

private:
    void tick();

    OperationState& state_;
    std::function<void()> stopSearch_;
    QWidget& window_;
    QTimer* timer_;  // "CloseTimer"
    bool allowed_ = false;
};

}  // namespace zendrik::mainwindow
