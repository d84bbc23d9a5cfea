#pragma once
// A window the main window shows on one of its pages but does not build itself: the
// folder picker, the progress and results windows, the update page. The component that
// owns it makes it when the main window first needs it.

class QWidget;

namespace zendrik::mainwindow {

class HostedWindow {
public:
    virtual ~HostedWindow() = default;
    // Makes the window as a child of its page, which the window then fills.
    virtual QWidget* create(QWidget* page) = 0;
};

}  // namespace zendrik::mainwindow
