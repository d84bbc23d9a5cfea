#pragma once
// The results window on its page of the main window, wired to the search: made when the main
// window first builds the page, it tells the search of its commands that lead elsewhere and of
// its lock, and takes each search's outcome.

#include "base/host/hosted_window.h"

#include <QMetaObject>

namespace zendrik::results {
class ResultsWindowHost;
}
namespace zendrik::search {
class SearchSession;
}

namespace zendrik::app {

class ResultsPage : public mainwindow::HostedWindow {
public:
    // Hands itself to the search as its results page.
    ResultsPage(results::ResultsWindowHost& results, search::SearchSession& search);
    ~ResultsPage() override;
    ResultsPage(const ResultsPage&) = delete;
    ResultsPage& operator=(const ResultsPage&) = delete;

    QWidget* create(QWidget* page) override;

private:
    results::ResultsWindowHost& results_;
    search::SearchSession& search_;
    QMetaObject::Connection voided_, outcome_;
};

}  // namespace zendrik::app
