#pragma once
// The windows the main window hosts but does not build itself: the folder picker, the
// progress and results windows, the update page and the mail-to-a-friend window. Each
// is made by the part that owns it; while a part is missing its entry stays empty,
// its page shows nothing and its commands stay off.

#include <QWidget>

#include <functional>

namespace zendrik::mainwindow {

struct HostedWindows {
    // Each makes its window as a child of the given page, which it then fills.
    std::function<QWidget*(QWidget* page)> folderPicker;
    std::function<QWidget*(QWidget* page)> progressWindow;
    std::function<QWidget*(QWidget* page)> resultsWindow;
    std::function<QWidget*(QWidget* page)> updatePage;

    std::function<void()> resetFolderSelection;  // clears the folder picker's check marks
    std::function<bool()> searchFinished;        // the progress window's "Next" is on
    std::function<void()> stopSearch;            // stops a running scan
    std::function<void()> mailToFriend;          // shows the mail-to-a-friend window
};

}  // namespace zendrik::mainwindow
