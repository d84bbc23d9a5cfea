/*
 * Lays out the folder tree with its two buttons and gives the tree a context menu. Menu items
 * paired with a button in mirrored_ take its caption when the language changes and its enabled
 * state when the menu opens. Starting a search is only signalled, through startRequested, while a
 * reset goes straight to the tree. The buttons and the about action passed in must outlive this
 * page's menu, which keeps plain pointers to them.
 */
#include "search/folder_picker.h"

#include "search/folder_tree.h"
#include "base/host/page_host.h"
#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/lang_qt.h"
#include "search/network_mount_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendrik::search {

FolderPicker::FolderPicker(const mainwindow::NavigationCommands& commands, lang::LanguageNotifier& notifier,
                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FolderPicker"));
    tree_ = new FolderTree(this);
    tree_->setAccessibleName(QStringLiteral("Folders to search"));
    startButton_ = new QPushButton(QStringLiteral("Start Search No&w"), this);
    startButton_->setObjectName(QStringLiteral("StartButton"));
    resetButton_ = new QPushButton(QStringLiteral("&Reset Selection"), this);
    resetButton_->setObjectName(QStringLiteral("ResetButton"));
    options::setHint(startButton_, QStringLiteral("Click to run search"));
    options::setHint(resetButton_, QStringLiteral("Reset the Tree View"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(startButton_);
    buttons->addWidget(resetButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tree_, 1);
    column->addLayout(buttons);

    // Needs the tree and both buttons, and must come before the language controller is given
    // mapNetworkItem_.
    buildMenu(commands);
    connect(startButton_, &QPushButton::clicked, this, &FolderPicker::startRequested);
    connect(resetButton_, &QPushButton::clicked, tree_, &FolderTree::ResetFolderSelection);
    auto* hints = new options::HintSource(this);
    connect(hints, &options::HintSource::hintRequested, this, &FolderPicker::hintRequested);
    hints->watch(startButton_, true);
    hints->watch(resetButton_, true);

    auto* c = new lang::LanguageController(this, QStringLiteral("FolderPicker"), {}, notifier);
    c->addProperty(1, startButton_, "text");
    c->addProperty(2, resetButton_, "text");
    c->addProperty(3, startButton_, options::kHintProperty);
    c->addProperty(4, resetButton_, options::kHintProperty);
    c->addProperty(5, mapNetworkItem_, "text");
    c->addProperty(6, tree_, "accessibleName");
    // Connected after the controller is made: fillCaptions copies captions from the buttons, and
    // Qt runs slots in the order they were connected.
    connect(&notifier, &lang::LanguageNotifier::languageChanged, this, &FolderPicker::fillCaptions);
    fillCaptions();
}

void FolderPicker::buildMenu(const mainwindow::NavigationCommands& commands)
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu"));
    const auto item = [this](const QKeySequence& keys, auto&& action) {
        QAction* a = menu_->addAction(QString(), this, std::forward<decltype(action)>(action));
        a->setShortcut(keys);
        // The shortcut works while the focus is in this page or a child of it. For that the action
        // must belong to the page too, not just to the popup menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    startItem_ = item(Qt::Key_F3, [this] { emit startRequested(); });
    QFont bold = startItem_->font();
    bold.setBold(true);
    startItem_->setFont(bold);
    resetItem_ = item(QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { tree_->ResetFolderSelection(); });
    menu_->addSeparator();
    mapNetworkItem_ = menu_->addAction(QStringLiteral("Map network drive"), this, &FolderPicker::mapNetworkDrive);
    menu_->addSeparator();
    const std::pair<QPushButton*, Qt::Key> buttons[] = {
        {commands.settings, Qt::Key_F1}, {commands.smartUpdate, Qt::Key_F5}, {commands.viewResults, Qt::Key_F9}};
    // click() does nothing on a disabled button, so a shortcut cannot get past it between two
    // openings of the menu.
    for (const auto& [button, key] : buttons)
        mirrored_.push_back({item(key, [button] { button->click(); }), button});
    menu_->addSeparator();
    QAction* about = commands.about;
    QAction* aboutItem = item(Qt::Key_F10, [about] { about->trigger(); });
    // Runs at each opening and reads mirrored_ then, so the start and reset items added below are
    // covered too.
    connect(menu_, &QMenu::aboutToShow, this, [this, aboutItem, about] {
        aboutItem->setText(about->text());
        for (const auto& [action, button] : mirrored_)
            action->setEnabled(button->isVisible() && button->isEnabled());
    });
    mirrored_.push_back({startItem_, startButton_});
    mirrored_.push_back({resetItem_, resetButton_});

    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is in the viewport's coordinates; mapping it from the tree itself would be off
    // by the header.
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(tree_->viewport()->mapToGlobal(at)); });
}

void FolderPicker::fillCaptions()
{
    tree_->setHeaderLabel(lang::qLangConst("CONST_FileName"));
    for (const auto& [action, button] : mirrored_)
        action->setText(button->text());
}

void FolderPicker::setStartEnabled(bool enabled)
{
    // F3 emits startRequested without going through the button, so switching off the button alone
    // would leave the shortcut working.
    startButton_->setEnabled(enabled);
    startItem_->setEnabled(enabled);
}

void FolderPicker::mapNetworkDrive()
{
    // Nothing is passed back to the tree: a volume mounted meanwhile is found by FolderTree's own
    // polling of the mount table.
    NetworkMountDialog dialog(window());
    dialog.exec();
}

}  // namespace zendrik::search
