/*
 * Builds the three menus of the results window and ties a ResultsCommand to each action. item()
 * creates an action and stores the command on it as a property; add() does the same, sets a
 * shortcut if there is one and lists the action in entries_. The context menu comes from a table,
 * and the actions needed later are then found again by object name. The Open drop-down uses item()
 * alone, so its choices stay out of entries_ and are read through openChoice().
 */
#include "results/qt/results_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace zendrik::results {

namespace {

// The dynamic property under which item() stores the command as an int; commandOf() must read the
// same name.
constexpr auto kCommandProperty = "resultsCommand";

// One row of the context menu. The constructor tests only `name` to tell a separator, so the other
// fields of such a row are not read.
struct Item {
    const char* name;  // nullptr: a separator
    const char* caption;
    ResultsCommand command;
    // An empty string for none. In a named row it must not be nullptr, since add() reads its first
    // character.
    const char* shortcut;
};

// The context menu, top to bottom.
constexpr Item kContextMenu[] = {
    {"POpen", "Open File", ResultsCommand::OpenFile, "F2"},
    {"POpenFolder", "Open Folder     ", ResultsCommand::OpenFolder, "F3"},
    {"NewSearch1", "New Search", ResultsCommand::NewSearch, "F1"},
    {nullptr, nullptr, {}, nullptr},
    {"SmartSelection1", "Auto Select", ResultsCommand::AutoSelect, "Ctrl+S"},
    {"UnselectAll1", "Unselect All", ResultsCommand::UnselectAll, ""},
    {"UnselectGroup1", "Unselect Group", ResultsCommand::UnselectGroup, ""},
    {"ExpandAllGroups1", "Expand All Groups", ResultsCommand::ExpandAll, ""},
    {"CollapseAllGroups1", "Collapse All Groups", ResultsCommand::CollapseAll, ""},
    {nullptr, nullptr, {}, nullptr},
    {"PDelete", "Delete Selected File", ResultsCommand::DeleteSelected, "Del"},
    {"PDeleteSelected", "Delete All Checked Files", ResultsCommand::DeleteChecked, "Ctrl+Del"},
    {"DeleteCheckedinSelectedGroup1", "Delete Checked In Selected Group Only", ResultsCommand::DeleteCheckedInGroup,
     ""},
    {"Copyfilestofolder1", "Copy Files to Folder...", ResultsCommand::CopyToFolder, ""},
    {"Movefilestofolder1", "Move Files to Folder...", ResultsCommand::MoveToFolder, ""},
    {"ShareStorage1", "Share Storage With Kept Copies", ResultsCommand::ShareStorage, ""},
    {"HardLink1", "Replace With Hard Links", ResultsCommand::HardLink, ""},
    {"ExportList1", "Export List...", ResultsCommand::ExportList, ""},
    {nullptr, nullptr, {}, nullptr},
    {"OPT_Menu_ProtectlastfileinGroup", "Prevent Deletion Of Last File In Group", ResultsCommand::ProtectLast, ""},
    {"HideGroupswithonefileleft", "Auto Hide Groups With One File Left", ResultsCommand::AutoHide, ""},
    {nullptr, nullptr, {}, nullptr},
    {"PProperty", "Properties", ResultsCommand::Properties, "F5"},
};

QMenu* menu(QWidget* window, const char* name)
{
    auto* created = new QMenu(window);
    created->setObjectName(QLatin1String(name));
    // QMenu hides the tooltips of its actions by default; the auto-hide item has one to show.
    created->setToolTipsVisible(true);
    return created;
}

QActionGroup* radioGroup(QObject* parent, const std::vector<QAction*>& items)
{
    // A QActionGroup is exclusive by default, so checking one item unchecks the others.
    auto* group = new QActionGroup(parent);
    for (QAction* item : items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    return group;
}

}  // namespace

ResultsActions::ResultsActions(QWidget* window)
    : QObject(window),
      contextMenu(menu(window, "PopupMenu")),
      deleteMenu(menu(window, "PopupMenu2")),
      openMenu(menu(window, "PopupMenu3")),
      window_(window)
{
    // Has to run before the findChild() calls below, which look for actions made here.
    for (const Item& row : kContextMenu) {
        if (row.name)
            add(contextMenu, row.name, row.caption, row.command, row.shortcut);
        else
            contextMenu->addSeparator();
    }
    // Found by object name among the window's children, which works because item() names each
    // action and makes the window its parent. A name changed in the table must be changed here
    // too, or the lookup gives null and setCheckable() below would be called on it.
    contextMenu->setDefaultAction(window->findChild<QAction*>(QStringLiteral("POpen")));
    protectLastItem = window->findChild<QAction*>(QStringLiteral("OPT_Menu_ProtectlastfileinGroup"));
    autoHideItem = window->findChild<QAction*>(QStringLiteral("HideGroupswithonefileleft"));
    protectLastItem->setCheckable(true);
    autoHideItem->setCheckable(true);
    autoHideItem->setToolTip(QStringLiteral("Groups with one file or less will be pruned from the view"));
    shareStorageItem = window->findChild<QAction*>(QStringLiteral("ShareStorage1"));
    hardLinkItem = window->findChild<QAction*>(QStringLiteral("HardLink1"));

    // The Delete drop-down's captions are filled each time it opens.
    removalModes = {add(deleteMenu, "MOVETOBIN1", "", ResultsCommand::RemovalMode),
                    add(deleteMenu, "PERMADELETE1", "", ResultsCommand::RemovalMode),
                    add(deleteMenu, "BACKUP1", "", ResultsCommand::RemovalMode)};
    // All three carry the same command, RemovalMode, so the position in removalModes tells them
    // apart. None is checked here.
    radioGroup(this, removalModes);
    deleteMenu->addSeparator();
    // The context menu has an action for this command as well, as it has for the three others
    // added below. A command can thus occur twice in entries_, and each of the two actions has its
    // own check mark.
    deleteMenuProtectLast = add(deleteMenu, "PROTECTLAST1", "", ResultsCommand::ProtectLast);
    deleteMenuAutoHide = add(deleteMenu, "HIDEEMPTY1", "", ResultsCommand::AutoHide);
    deleteMenuProtectLast->setCheckable(true);
    deleteMenuAutoHide->setCheckable(true);
    deleteMenu->addSeparator();
    deleteMenuShareStorage = add(deleteMenu, "SHARESTORAGE1", "", ResultsCommand::ShareStorage);
    deleteMenuHardLink = add(deleteMenu, "HARDLINK1", "", ResultsCommand::HardLink);

    // Choosing one of these only says what the button runs.
    openChoices = {item(openMenu, "OpenFileOrFolder_File1", "Containing Folder", ResultsCommand::OpenFolder),
                   item(openMenu, "OpenFileOrFolder_Folder1", "Selected File", ResultsCommand::OpenFile),
                   item(openMenu, "OpenFileOrFolder_FileProperties1", "File Properties", ResultsCommand::Properties)};
    // Go by the command and not by the object name: OpenFileOrFolder_File1 carries OpenFolder.
    radioGroup(this, openChoices);
    // The start value, Containing Folder, is the command openChoice() also falls back to.
    openChoices.front()->setChecked(true);
}

QAction* ResultsActions::item(QMenu* menu, const char* name, const char* caption, ResultsCommand command)
{
    // The window owns the action; adding it to a menu does not hand over ownership.
    auto* action = new QAction(QString::fromUtf8(caption), window_);
    action->setObjectName(QLatin1String(name));
    action->setProperty(kCommandProperty, static_cast<int>(command));
    menu->addAction(action);
    return action;
}

QAction* ResultsActions::add(QMenu* menu, const char* name, const char* caption, ResultsCommand command,
                             const char* shortcut)
{
    QAction* action = item(menu, name, caption, command);
    // The default argument and the table's "" both end here, leaving the action without a
    // shortcut.
    if (*shortcut) {
        action->setShortcut(QKeySequence(QLatin1String(shortcut)));
        // The key then works while the focus is in the window or one of its child widgets, and not
        // merely somewhere in the same top-level window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window_->addAction(action);  // so that the shortcut works while the menu is closed
    }
    entries_.push_back({action, command});
    return action;
}

ResultsCommand ResultsActions::commandOf(const QAction* action)
{
    // An action without the property reads as 0, because toInt() on an invalid QVariant gives 0,
    // so this is meant for actions made by item().
    return static_cast<ResultsCommand>(action->property(kCommandProperty).toInt());
}

ResultsCommand ResultsActions::openChoice() const
{
    for (const QAction* choice : openChoices) {
        // The group is exclusive, so at most one choice is checked and the first match is the
        // answer.
        if (choice->isChecked())
            return commandOf(choice);
    }
    return ResultsCommand::OpenFolder;
}

}  // namespace zendrik::results
