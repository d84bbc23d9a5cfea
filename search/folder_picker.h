#pragma once
// The Folders page: the folder tree above the "Start Search Now" and "Reset Selection"
// buttons, and the tree's context menu, whose captions follow the main window's buttons.

#include <QWidget>

#include <utility>
#include <vector>

class QAction;
class QMenu;
class QPushButton;

namespace zendrik::lang {
class LanguageNotifier;
}
namespace zendrik::mainwindow {
struct NavigationCommands;
}

namespace zendrik::search {

class FolderTree;

class FolderPicker : public QWidget {
    Q_OBJECT
public:
    FolderPicker(const mainwindow::NavigationCommands& commands, lang::LanguageNotifier& notifier,
                 QWidget* parent = nullptr);

    // The start button and menu item, off while a search cannot start.
    void setStartEnabled(bool enabled);

    // The tree of folders to search, which the search reads and marks.
    FolderTree& tree() const { return *tree_; }

signals:
    void startRequested();
    void hintRequested(const QString& text);

private:
    void buildMenu(const mainwindow::NavigationCommands& commands);
    void fillCaptions();
    void mapNetworkDrive();

    FolderTree* tree_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QMenu* menu_ = nullptr;  // the tree's context menu
    QAction* startItem_ = nullptr;
    QAction* resetItem_ = nullptr;
    QAction* mapNetworkItem_ = nullptr;
    std::vector<std::pair<QAction*, QPushButton*>> mirrored_;  // items captioned like a button
};

}  // namespace zendrik::search
