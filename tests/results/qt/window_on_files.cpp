/*
 * Puts real files from the disk into a results window and works that window the way a test needs.
 * File facts read from the disk become made records, then a search outcome that the window shows;
 * checking and listing afterwards go through the window's model tree. The page's timer runs beside
 * all this, so a callback such as AnswerDialogs can close dialogs while the command that opened
 * them is still waiting.
 */
#include "tests/results/qt/window_on_files.h"

#include "engine/dos_time.h"
#include "results/qt/error_log.h"
#include "engine/file_identity.h"
#include "tests/results/made_outcome.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "tests/support/named_control.h"

#include <QApplication>
#include <QTest>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>

namespace zendrik::test {

std::unique_ptr<QWidget> ShowOnPage(results::ResultsWindowHost& host, const std::function<void()>& answer)
{
    auto page = std::make_unique<QWidget>();
    page->resize(800, 500);
    host.create(page.get())->resize(800, 500);
    host.window()->setAutoHideSingleFileGroups(false);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    results::ErrorLog(page.get());
    // A child of the page, so the calls end with it. The connection keeps its own copy of
    // `answer`, but whatever that captured by reference must outlive the page.
    auto* answerer = new QTimer(page.get());
    QObject::connect(answerer, &QTimer::timeout, answerer, answer);
    answerer->start(10);
    return page;
}

void ShowAsFound(results::ResultsWindow& window, OperationState& state,
                 const std::vector<std::pair<int32_t, std::filesystem::path>>& files)
{
    std::vector<MadeFile> made;
    SearchCounters totals;
    for (const auto& [group, path] : files) {
        // lstat describes a symbolic link itself, not its target. A missing file throws before the
        // window or the state is touched.
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0)
            throw std::runtime_error("no file to show at " + path.native());
        made.push_back({group, st.st_size, path.filename().native(), path.parent_path().native() + "/",
                        PackDosDateTime(st.st_mtime), PackDevice(st.st_dev), st.st_ino, ChangedNs(st.st_ctim)});
        ++totals.FilesFound;
        totals.DuplicateSize += st.st_size;
    }
    {
        // Assigning through the base class replaces only the counters and leaves the rest of the
        // state alone; earlier counts are overwritten, not added to.
        const std::lock_guard lock(state.SearchLock);
        static_cast<SearchCounters&>(state) = totals;
    }
    SearchOutcome outcome = MakeOutcome(made);
    window.ShowSearchOutcome(outcome);
}

void CheckNamed(results::ResultsWindow& window, std::initializer_list<std::string> names)
{
    // Collected first and checked in one call. Names are compared without their folder, so files
    // of the same name in two folders are both checked.
    PNodeArray nodes;
    for (const GroupNode* group : window.model().tree().Groups())
        for (ResultNode* file : group->children)
            if (std::find(names.begin(), names.end(), file->record->Name) != names.end())
                nodes.push_back(file);
    window.model().setChecks(nodes, true);
}

std::vector<std::string> NamesLeft(const results::ResultsWindow& window)
{
    std::vector<std::string> left;
    for (const GroupNode* group : window.model().tree().Groups())
        for (const ResultNode* file : group->children)
            left.push_back(file->record->Name);
    return left;
}

void AnswerDialogs(QStringList& messages, QStringList& logRows)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            messages << box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
        // Waiting for full opacity skips the ticks during the fade-in. The rows are noted only
        // while `logRows` is empty, so a caller expecting a second log must clear it first.
        if (auto* log = qobject_cast<results::ErrorLogWindow*>(widget);
            log && log->isVisible() && log->windowOpacity() == 1.0 && logRows.isEmpty()) {
            // Read from the bottom up, so the last row of the list comes first in `logRows`.
            for (int row = log->RowCount() - 1; row >= 0; --row)
                logRows << test::namedControl<QTreeWidget>(*log, "ListView")->topLevelItem(row)->text(2);
            log->done(0);
        }
    }
}

}  // namespace zendrik::test
