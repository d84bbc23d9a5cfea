#pragma once
// "Share Storage With Kept Copies" and "Replace With Hard Links": every checked file is made one
// with a copy of its group that stays, so the space its copy took comes back and every path
// still leads to the same bytes. The plan is asked about first, with the count and size of the
// files it takes; the one executor then carries it out on the main thread with the small
// progress panel and its cancel button. Files made one with their kept copies leave the tree
// and the duplicate statistics; the space freed is shown at the end, and every file left as it
// was has a row in the error log.

#include "results/core/plan_run.h"
#include "results/qt/results_services.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace zendrik {
struct OperationState;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class ResultsWindow;

class JoinRun : public QObject {
    Q_OBJECT
public:
    // Asks the user a yes-or-no question before files are replaced: true for yes.
    using Question = decltype(ResultsServices::confirm);

    // Takes the window's two commands. Without a question, a message box asks.
    JoinRun(ResultsWindow& window, settings::Options& options, OperationState& state, Question ask = {});

public slots:
    void ShareStorage();
    void ReplaceWithHardLinks();

private:
    // Every checked file, the last of a fully checked group kept while last-file protection is on.
    void Join(FileAct act);
    bool confirmed(const QString& caption, const QString& text);
    // Logs each row under the command's caption and takes what was made one with its kept copy
    // out of the statistics and the tree.
    void applyOutcome(const QString& caption, const PlanOutcome& outcome);

    ResultsWindow& window_;
    settings::Options& options_;
    OperationState& state_;
    Question ask_;
};

}  // namespace zendrik::results
