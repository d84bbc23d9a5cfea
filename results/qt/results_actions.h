#pragma once
// The commands of the results window as actions: the tree's context menu with its
// shortcuts, the Delete drop-down (removal mode, last-file protection, auto-hide) and the
// Open drop-down (what the "Open..." button does). Each action carries its command, so the
// window enables them all from one rule and runs them through one check.

#include "results/core/command_enabling.h"

#include <QObject>

#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace zendrik::results {

class ResultsActions : public QObject {
    Q_OBJECT
public:
    // The actions belong to `window`, whose shortcuts they are.
    explicit ResultsActions(QWidget* window);

    QMenu* contextMenu = nullptr;  // the tree's context menu
    QMenu* deleteMenu = nullptr;   // the Delete drop-down
    QMenu* openMenu = nullptr;     // the Open drop-down

    // The Delete drop-down's items, in removal-mode order, and its two check items.
    std::vector<QAction*> removalModes;
    QAction* deleteMenuProtectLast = nullptr;
    QAction* deleteMenuAutoHide = nullptr;
    // The context menu's two check items.
    QAction* protectLastItem = nullptr;
    QAction* autoHideItem = nullptr;
    // The commands that free the copies' space and keep every path, in the context menu and in
    // the Delete drop-down, whose captions are the context menu's.
    QAction* shareStorageItem = nullptr;
    QAction* hardLinkItem = nullptr;
    QAction* deleteMenuShareStorage = nullptr;
    QAction* deleteMenuHardLink = nullptr;
    // The Open drop-down's choices: Containing Folder, Selected File, File Properties.
    std::vector<QAction*> openChoices;

    // Every action that runs a command, with it.
    struct Entry {
        QAction* action;
        ResultsCommand command;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    static ResultsCommand commandOf(const QAction* action);
    // The command the chosen Open drop-down item stands for.
    ResultsCommand openChoice() const;

private:
    // An item of the menu carrying the command.
    QAction* item(QMenu* menu, const char* name, const char* caption, ResultsCommand command);
    // An item that runs its command.
    QAction* add(QMenu* menu, const char* name, const char* caption, ResultsCommand command, const char* shortcut = "");

    QWidget* window_;
    std::vector<Entry> entries_;
};

}  // namespace zendrik::results
