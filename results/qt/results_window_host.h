#pragma once
// The results window as the main window hosts it: made once, on the Results page, when the
// main window first needs it, with the Auto Select that serves it.

#include "base/host/hosted_window.h"
#include "results/qt/results_services.h"

#include <QPointer>

#include <memory>

namespace zendrik {
struct TOperationState;
}
namespace zendrik::lang {
class LanguageNotifier;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class TAutoSelect;
class TCopyMoveRun;
class TResultsWindow;

class ResultsWindowHost : public mainwindow::HostedWindow {
public:
    ResultsWindowHost(settings::Options& options, TOperationState& state, lang::LanguageNotifier& notifier,
                      ResultsServices services);
    // Auto Select goes first: its worker reads the window's records until it is joined.
    ~ResultsWindowHost() override;

    // The window, filling the page.
    QWidget* create(QWidget* page) override;
    // nullptr until made.
    TResultsWindow* window() const { return window_; }
    TAutoSelect* autoSelect() const { return autoSelect_.get(); }
    // The copy, move and backup run over the window; nullptr until the window is made.
    TCopyMoveRun* copyMove() const;

private:
    settings::Options& options_;
    TOperationState& state_;
    lang::LanguageNotifier& notifier_;
    ResultsServices services_;
    QPointer<TResultsWindow> window_;
    std::unique_ptr<TAutoSelect> autoSelect_;
    QPointer<TCopyMoveRun> copyMove_;
};

}  // namespace zendrik::results
