#pragma once
// What the search's windows ask of the window that hosts their pages: that it make them, and
// the commands of its navigation column that the folder picker's menu repeats. The rest a
// page tells its host by signals.

class QAction;
class QPushButton;

namespace zendrik::mainwindow {

// The navigation column's commands, as its buttons and the About action.
struct NavigationCommands {
    QPushButton* settings = nullptr;
    QPushButton* smartUpdate = nullptr;
    QPushButton* viewResults = nullptr;
    QAction* about = nullptr;
};

class PageHost {
public:
    virtual ~PageHost() = default;
    // Makes the folder picker on its page unless it exists, and clears its choice.
    virtual void prepareFolderPicker() = 0;
    // Makes the progress and results windows on their pages unless they exist.
    virtual void prepareSearchWindows() = 0;
    virtual NavigationCommands navigationCommands() const = 0;
};

}  // namespace zendrik::mainwindow
