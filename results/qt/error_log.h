#pragma once
// The error log: a small skinned window with one row per failure of a removal, backup, copy or
// move run, the newest on top, above the places the last search could not read. A run takes the
// last run's rows away as it starts and shows the log when it ends with rows of its own; the
// search's rows stay until the next search. It is kept in memory only.

#include <QDialog>
#include <QString>

#include <string>

#include <vector>

#include "base/lang/qt/language_notifier.h"
#include "engine/problem_sink.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zendrik::chrome {
class FormDrag;
}

namespace zendrik::results {

class ErrorLogWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorLogWindow(QWidget* owner, lang::LanguageNotifier& notifier = lang::LanguageNotifier::instance());

    // A row of a run at the top: the subject, the time of day as "hh:mm:ss", the text; selected.
    void ErrorMessage(const QString& subject, const QString& text);
    // A run starts: the rows of the last run go, those of the search stay.
    void Clear();
    int RowCount() const;
    int RunRowCount() const;

    // Centred on its owner, fading in, modal; returns when the user closed it. Nothing
    // happens while no run has left a row.
    void ShowLog();
    // The same whenever the log holds rows, the search's too: what the pages open.
    void ShowAllRows();

    static constexpr int kFadeMs = 200;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend void AddSearchProblems(ErrorLogWindow& log, const std::vector<Problem>& problems);
    void showModal(int rows);
    void buildControls();
    void registerTexts(lang::LanguageNotifier& notifier);
    void FitColumns();
    void FitMessageColumn();

    chrome::FormDrag* drag_ = nullptr;
    QLabel* caption_ = nullptr;  // at the top right
    QTreeWidget* rows_ = nullptr;
    QPushButton* cornerCloseButton_ = nullptr;  // at the top right
    QPushButton* closeButton_ = nullptr;        // "&Close"
};

// The program's one log, made on first need as a window over `owner` (the main window passes
// itself once at start; later callers pass nothing).
ErrorLogWindow& ErrorLog(QWidget* owner = nullptr);

// A row in the program's log.
void ErrorMessage(const QString& subject, const QString& text);
// A row about a file that a removal, copy or move left where it was.
void FileOperationProblem(const std::string& text);

// After a search: the log emptied, then one row per problem the search reported, in the order
// they were found (so the last one is on top); they stay below the rows of later runs.
void AddSearchProblems(ErrorLogWindow& log, const std::vector<Problem>& problems);

}  // namespace zendrik::results
