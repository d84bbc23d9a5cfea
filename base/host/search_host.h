#pragma once
// What the main window needs of a search: the windows the search shows, the commands
// it takes and the news it gives. The search session implements it; the main window
// listens and only navigates, so the rules between the search windows stay with them.

#include "base/host/hosted_window.h"
#include "base/host/page_host.h"

#include <QObject>

namespace zendrik::mainwindow {

class SearchHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The window that hosts the search's pages; not owned, and missing until it is set.
    void setPageHost(PageHost* host) { pageHost_ = host; }

    // The search's windows; nullptr while the component that builds one is missing.
    virtual HostedWindow* folderPicker() = 0;
    virtual HostedWindow* progressWindow() = 0;
    virtual HostedWindow* resultsWindow() = 0;

    // The progress window's "Next" is on.
    virtual bool isFinished() const = 0;
    // Stops a running scan.
    virtual void stop() = 0;
    // Clears the folder picker's check marks.
    virtual void resetFolderSelection() = 0;

signals:
    void searchStarted();
    void searchFinished();
    // The Results page is due: the search has ended and the options skip the progress page's
    // end, or the user asked for it.
    void resultsReady();
    void hintRequested(const QString& text);
    // The results window's commands that lead elsewhere, and the lock of its running command.
    void newSearchRequested();
    void welcomeRequested();
    void resultsEnabledChanged(bool enabled);

protected:
    PageHost* pageHost() const { return pageHost_; }

private:
    PageHost* pageHost_ = nullptr;
};

}  // namespace zendrik::mainwindow
