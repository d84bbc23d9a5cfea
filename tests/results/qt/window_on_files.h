#pragma once
// What the tests of the results window's file commands share: files on the disk shown as a
// search would have found them, check marks by name, the names left in the tree, and the dialogs
// a run shows answered as a user would.

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zendrik {
struct OperationState;
}
namespace zendrik::results {
class ResultsWindowHost;
class ResultsWindow;
}  // namespace zendrik::results

namespace zendrik::test {

// The host's window on a page of 800 x 500 as the main window holds it, shown on the screen, with
// the error log made and `answer` called every 10 ms while the page lives. Groups left with one
// file stay in the tree, so that a test sees all a run leaves. Null when the page never showed.
std::unique_ptr<QWidget> ShowOnPage(results::ResultsWindowHost& host, const std::function<void()>& answer);

// Shows the files, each with its group number, as a search that found them as they are now; the
// statistics count every one of them.
void ShowAsFound(results::ResultsWindow& window, OperationState& state,
                 const std::vector<std::pair<int32_t, std::filesystem::path>>& files);

// Checks the files of those names.
void CheckNamed(results::ResultsWindow& window, std::initializer_list<std::string> names);

// The names of the files left in the tree, group by group.
std::vector<std::string> NamesLeft(const results::ResultsWindow& window);

// Accepts a message box, noting "caption|text" in `messages`, and closes the error log once it
// has faded in, noting its rows in `logRows`; for a timer to call.
void AnswerDialogs(QStringList& messages, QStringList& logRows);

}  // namespace zendrik::test
