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
    Tree = new FolderTree(this);
    Tree->setAccessibleName(QStringLiteral("Folders to search"));
    StartButton = new QPushButton(QStringLiteral("Start Search No&w"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    ResetButton = new QPushButton(QStringLiteral("&Reset Selection"), this);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    options::setHint(StartButton, QStringLiteral("Click to run search"));
    options::setHint(ResetButton, QStringLiteral("Reset the Tree View"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(StartButton);
    buttons->addWidget(ResetButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Tree, 1);
    column->addLayout(buttons);

    buildMenu(commands);
    connect(StartButton, &QPushButton::clicked, this, &FolderPicker::startRequested);
    connect(ResetButton, &QPushButton::clicked, Tree, &FolderTree::ResetFolderSelection);
    auto* hints = new options::HintSource(this);
    connect(hints, &options::HintSource::hintRequested, this, &FolderPicker::hintRequested);
    hints->watch(StartButton, true);
    hints->watch(ResetButton, true);

    auto* c = new lang::LanguageController(this, QStringLiteral("FolderPicker"), {}, notifier);
    c->addProperty(1, StartButton, "text");
    c->addProperty(2, ResetButton, "text");
    c->addProperty(3, StartButton, options::kHintProperty);
    c->addProperty(4, ResetButton, options::kHintProperty);
    c->addProperty(5, MapNetworkItem, "text");
    c->addProperty(6, Tree, "accessibleName");
    connect(&notifier, &lang::LanguageNotifier::languageChanged, this, &FolderPicker::fillCaptions);
    fillCaptions();
}

void FolderPicker::buildMenu(const mainwindow::NavigationCommands& commands)
{
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto item = [this](const QKeySequence& keys, auto&& action) {
        QAction* a = PopupMenu->addAction(QString(), this, std::forward<decltype(action)>(action));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    StartItem = item(Qt::Key_F3, [this] { emit startRequested(); });
    QFont bold = StartItem->font();
    bold.setBold(true);
    StartItem->setFont(bold);
    ResetItem = item(QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { Tree->ResetFolderSelection(); });
    PopupMenu->addSeparator();
    MapNetworkItem = PopupMenu->addAction(QStringLiteral("Map network drive"), this, &FolderPicker::mapNetworkDrive);
    PopupMenu->addSeparator();
    const std::pair<QPushButton*, Qt::Key> buttons[] = {
        {commands.settings, Qt::Key_F1}, {commands.smartUpdate, Qt::Key_F5}, {commands.viewResults, Qt::Key_F9}};
    for (const auto& [button, key] : buttons)
        mirrored_.push_back({item(key, [button] { button->click(); }), button});
    PopupMenu->addSeparator();
    QAction* about = commands.about;
    QAction* aboutItem = item(Qt::Key_F10, [about] { about->trigger(); });
    connect(PopupMenu, &QMenu::aboutToShow, this, [this, aboutItem, about] {
        aboutItem->setText(about->text());
        for (const auto& [action, button] : mirrored_)
            action->setEnabled(button->isVisible() && button->isEnabled());
    });
    mirrored_.push_back({StartItem, StartButton});
    mirrored_.push_back({ResetItem, ResetButton});

    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(Tree->viewport()->mapToGlobal(at)); });
}

void FolderPicker::fillCaptions()
{
    Tree->setHeaderLabel(lang::qLangConst("CONST_FileName"));
    for (const auto& [action, button] : mirrored_)
        action->setText(button->text());
}

void FolderPicker::setStartEnabled(bool enabled)
{
    StartButton->setEnabled(enabled);
    StartItem->setEnabled(enabled);
}

void FolderPicker::mapNetworkDrive()
{
    NetworkMountDialog dialog(window());
    dialog.exec();
}

}  // namespace zendrik::search
