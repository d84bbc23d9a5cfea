#include "app/results_page.h"

#include "engine/search_run.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "search/search_session.h"

namespace zendrik::app {

ResultsPage::ResultsPage(results::ResultsWindowHost& results, search::SearchSession& search)
    : results_(results),
      search_(search)
{
    search.setResultsPage(this);
    // A new search voids the tree; the window is made by then, as the search makes its pages.
    voided_ = QObject::connect(&search, &search::SearchSession::resultsVoided, [this] {
        if (results::ResultsWindow* window = results_.window()) {
            window->Pump() = {};
            window->model().clearResults();
        }
    });
    outcome_ = QObject::connect(&search, &search::SearchSession::outcomeReady, [this](SearchOutcome& outcome) {
        if (results::ResultsWindow* window = results_.window())
            window->ShowSearchOutcome(outcome);
    });
}

ResultsPage::~ResultsPage()
{
    search_.setResultsPage(nullptr);
    QObject::disconnect(voided_);
    QObject::disconnect(outcome_);
}

// The commands that lead elsewhere go to the search's host: New Search, back to the Welcome page
// when the no-duplicates panel is closed, the hint line, and the lock of a running command,
// which the host's commands and the start button follow.
QWidget* ResultsPage::create(QWidget* page)
{
    QWidget* made = results_.create(page);
    results::ResultsWindow* window = results_.window();
    using Window = results::ResultsWindow;
    using Search = search::SearchSession;
    QObject::connect(window, &Window::newSearchRequested, &search_, &Search::newSearchRequested);
    QObject::connect(window, &Window::noDupsPanelClosed, &search_, &Search::welcomeRequested);
    QObject::connect(window, &Window::hintRequested, &search_, &Search::hintRequested);
    QObject::connect(window, &Window::resultsEnabledChanged, &search_, &Search::resultsEnabledChanged);
    QObject::connect(window, &Window::resultsEnabledChanged, &search_, &Search::followResultsLock);
    return made;
}

}  // namespace zendrik::app
