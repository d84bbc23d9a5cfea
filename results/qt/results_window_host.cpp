#include "results_window_host.h"

#include "results_window.h"

#include <QVBoxLayout>

namespace zendrik::results {

ResultsWindowHost::ResultsWindowHost(settings::Options& options, TOperationState& state,
                                     lang::LanguageNotifier& notifier, ResultsServices services)
    : options_(options),
      state_(state),
      notifier_(notifier),
      services_(std::move(services))
{
}

QWidget* ResultsWindowHost::create(QWidget* page)
{
    window_ = new TResultsWindow(options_, state_, notifier_, services_, page);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(window_);
    return window_;
}

}  // namespace zendrik::results
