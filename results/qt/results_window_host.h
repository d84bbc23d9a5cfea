#pragma once
// The results window as the main window hosts it: made once, on the Results page, when the
// main window first needs it, with the Auto Select that serves it.

#include "base/host/hosted_window.h"
#include "results/qt/results_services.h"

#include <QPointer>

#include <memory>

namespace zendrik {
struct OperationState;
}
namespace zendrik::lang {
class LanguageNotifier;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class AutoSelect;
class CopyMoveRun;
class ResultsWindow;

class ResultsWindowHost : public mainwindow::HostedWindow {
public:
    ResultsWindowHost(settings::Options& options, OperationState& state, lang::LanguageNotifier& notifier,
                      ResultsServices services);
    // Auto Select goes first: its worker reads the window's records until it is joined.
    ~ResultsWindowHost() override;

    // The window, filling the page.
    QWidget* create(QWidget* page) override;
    // nullptr until made.
    ResultsWindow* window() const { return window_; }
    AutoSelect* autoSelect() const { return autoSelect_.get(); }
    // The copy, move and backup run over the window; nullptr until the window is made.
    CopyMoveRun* copyMove() const;

private:
    settings::Options& options_;
    OperationState& state_;
    lang::LanguageNotifier& notifier_;
    ResultsServices services_;
    QPointer<ResultsWindow> window_;
    std::unique_ptr<AutoSelect> autoSelect_;
    QPointer<CopyMoveRun> copyMove_;
};

}  // namespace zendrik::results
