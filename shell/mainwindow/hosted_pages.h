#pragma once
// The page control of the main window: one page for each window built by another
// component (the folder picker, the progress and results windows, the update page).
// A page stays empty until its window is made, once, as a child of the page: when the
// page is first needed, or in the staged start that follows the window's first showing.

#include "base/host/hosted_window.h"
#include "shell/mainwindow/main_window_decisions.h"
#include "base/host/search_host.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <array>

namespace zendrik::mainwindow {

class HostedPages : public QStackedWidget {
    Q_OBJECT
public:
    explicit HostedPages(QWidget* parent);

    // Neither is owned; either may be missing.
    void setSearchHost(SearchHost* search) { search_ = search; }
    SearchHost* searchHost() const { return search_; }
    void setUpdatePage(HostedWindow* updatePage) { updatePage_ = updatePage; }

    // The page of a hosted window; nullptr for the pages the main window shows itself.
    QWidget* page(Page which) const;
    // True for this control and its pages, which lie on the window's background.
    bool isBackground(const QWidget* widget) const;
    void showPage(Page which);

    // Makes the window of a page unless it exists or is missing.
    void create(Page which);
    bool created(Page which) const;

    // The progress window at once, the folder picker and the update page over the
    // next ticks, so that the window appears without waiting for them.
    void startStaged();
    bool stagedStartRunning() const { return stagedTimer_.isActive(); }

    // Clears the folder picker's check marks.
    void resetFolderSelection();

private:
    HostedWindow* window(Page which) const;
    void stagedStartTick();

    struct Entry {
        Page page;
        QWidget* widget;
    };
    std::array<Entry, 4> pages_;
    QPointer<SearchHost> search_;
    HostedWindow* updatePage_ = nullptr;
    bool folderPickerNeedsReset_ = false;  // a new folder picker starts from a cleared choice
    QTimer stagedTimer_;
    int stagedTick_ = 0;
};

}  // namespace zendrik::mainwindow
