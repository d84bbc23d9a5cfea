/*
 * Shows the groups of duplicate files in a tree and carries out the commands on them. Menu items,
 * tool buttons and the preview picture go through run, which tests the command's rule again and
 * then looks it up in a table that leads to a method here, a change of the model or options, or a
 * signal. One timer calls UpdateCommands, which renews the lock, the enabled states and the
 * previewed path; a faster one copies published progress into the small progress panel. The lock
 * comes from the shared operation state and resultsEnabled_ together. The constructor has to build
 * the widgets before it registers texts and connects signals, as both steps use them.
 */
#include "results/qt/results_window.h"

#include "base/accessibility/accessible_interfaces.h"
#include "results/qt/error_log.h"
#include "base/widgets/hint_source.h"
#include "results/qt/hint_window_style.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_notifier.h"
#include "results/qt/message_pump.h"
#include "results/qt/no_dups_panel.h"
#include "base/settings/options_value.h"
#include "results/qt/preview_panel.h"
#include "results/core/problem_rows.h"
#include "results/core/removal_menu_captions.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_actions.h"
#include "results/core/small_progress_step.h"
#include "results/core/statistics_texts.h"
#include "results/core/tree_groups.h"
#include "base/accessibility/value_label.h"
#include "results/core/export_list.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace zendrik::results {

namespace {

// The status, the lock and the file on disk can change without a signal reaching this window, so
// they are polled. Each tick examines the focused file on disk, which is a reason not to make the
// interval much shorter.
constexpr int kIdleCheckMs = 100;
constexpr int kProgressMs = 25;
constexpr QSize kWaitPanelSize{300, 60};
constexpr int kFolderShown = 300;  // of the folder column, in the width the window asks for
// These two are names of dynamic properties on the window. They let the language controller set
// message texts that belong to no widget, and ExportList reads them back when it needs them.
constexpr auto kExportTitle = "exportTitle";
constexpr auto kExportFailedText = "exportFailedText";

// What is at the path now; a path that cannot be examined reads as nothing there.
std::filesystem::file_status statusOf(const std::string& path)
{
    // The overload with an error code is used because the other one throws, and this runs on every
    // idle tick. An empty path skips the disk and gives a default status, for which both exists
    // and is_directory are false.
    std::error_code error;
    return path.empty() ? std::filesystem::file_status() : std::filesystem::status(std::filesystem::path(path), error);
}

// Returns the pointer with its own type, so that a widget can be created, named and assigned in
// one expression. The names matter: registerTexts finds two labels by them.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption, QMenu* menu = nullptr)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // With MenuButtonPopup the arrow opens the menu while the rest of the button still emits
    // clicked, so a button with a menu keeps its own command.
    if (menu) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        accessibility::ReadAsSplitButton(button);
    }
    return button;
}

// A statistics panel: its caption and the label that shows the figure, named by the caption.
QWidget* statisticsPanel(QWidget* parent, const char* name, QLabel* caption, accessibility::ValueLabel* figure)
{
    auto* panel = named(new QWidget(parent), name);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 0, 6, 0);
    // Adding the labels to this layout makes the panel their parent instead of the strip. A
    // recursive findChild from the window still reaches them.
    row->addWidget(caption);
    row->addWidget(figure);
    figure->setTextFormat(Qt::PlainText);
    figure->setCaption(caption);
    return panel;
}

}  // namespace

// Options and operation state are kept as references, so both must outlive the window. The
// services are moved in and belong to it.
ResultsWindow::ResultsWindow(settings::Options& options, OperationState& state, lang::LanguageNotifier& notifier,
                             ResultsServices services, QWidget* parent)
    : QWidget(parent),
      options_(options),
      state_(state),
      services_(std::move(services))
{
    setObjectName(QStringLiteral("MainForm"));
    if (services_.lowerPriority)
        services_.lowerPriority();
    // No command of a search runs yet.
    state_.CancelProcess = true;
    HintWindowStyle::install();
    // The order is fixed: registerTexts and connectCommands dereference the actions, buttons and
    // panels that build creates.
    build();
    registerTexts(notifier);
    connectCommands();
    idleTimer_.setInterval(kIdleCheckMs);
    connect(&idleTimer_, &QTimer::timeout, this, &ResultsWindow::UpdateCommands);
    idleTimer_.start();
    progressTimer_.setInterval(kProgressMs);
    // The timer keeps running, but the report is taken only while the current status is one whose
    // progress is mirrored. At other times the commands drive the panel through the
    // ShowSmallProgress family themselves.
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (MirrorsSmallProgress(state_.Status))
            UpdateSmallProgress();
    });
    progressTimer_.start();
    // Sets the enabled states at once instead of leaving them unset until the first tick.
    UpdateCommands();
}

void ResultsWindow::build()
{
    // The view takes the model by reference, so the model comes first. The actions must exist
    // before buildStrip, which attaches their menus to the buttons.
    model_ = new ResultModel(options_, this);
    tree_ = named(new ResultView(*model_, this), "ListView");
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see the tree's resizes, so that the panels lying over it stay centred.
    tree_->installEventFilter(this);
    actions_ = new ResultsActions(this);

    // The panels lie over the tree without being inside it: a screen reader reads a tree's
    // rows alone, and would never meet them there.
    waitPanel_ = named(new QPushButton(QStringLiteral("Loading... Please Wait"), this), "WaitPanel");
    // A copy of the button's font is enlarged: 9 points become 13.5.
    QFont large = waitPanel_->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    waitPanel_->setFont(large);
    // The panel is in no layout, so its size is set here and its position by centreOverTree.
    waitPanel_->resize(kWaitPanelSize);
    waitPanel_->hide();
    noDupsPanel_ = new NoDuplicatesPanel(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tree_, 1);
    // Has to run before the preview panel is made, because it creates previewButton_, which the
    // panel's constructor receives.
    QWidget* toolbarRow = buildStrip();
    previewPanel_ = new PreviewPanel(toolbarRow, previewButton_, this);
    column->addWidget(previewPanel_);
}

QWidget* ResultsWindow::buildStrip()
{
    auto* strip = named(new QWidget(this), "PreviewPanelTopSubPanel");
    // Starts without items. Its aboutToShow is passed on as autoSelectMenuRequested, so a receiver
    // can fill it just before it opens.
    autoSelectMenu_ = named(new QMenu(this), "AutoSelectMenu");
    autoSelectButton_ = toolButton(strip, "AutoSelectButton", "Auto Select", autoSelectMenu_);
    deleteButton_ = toolButton(strip, "DeleteButton", "Delete Checked", actions_->deleteMenu);
    openButton_ = toolButton(strip, "OpenArrowButton", "Open...", actions_->openMenu);
    previewButton_ = toolButton(strip, "PreviewButton", "Image Preview");
    // The local pointers keep the ValueLabel type that statisticsPanel needs for setCaption; the
    // members are plain QLabel pointers, enough for setting the text later.
    auto* duplicatesFigure = named(new accessibility::ValueLabel({}, strip), "Label_FilesOnListCount");
    auto* spaceFigure = named(new accessibility::ValueLabel({}, strip), "Label_FilesOnListFileSize");
    duplicatesFigure_ = duplicatesFigure;
    spaceFigure_ = spaceFigure;
    auto* duplicatesCaption = named(new QLabel(QStringLiteral("Duplicate Files:"), strip), "Label_DuplicateFiles");
    auto* spaceCaption = named(new QLabel(QStringLiteral("Diskspace used:"), strip), "Label_DiskspaceUsed");
    problemsLink_ = named(new QPushButton(strip), "ProblemsButton");
    problemsLink_->setFlat(true);
    problemsLink_->setCursor(Qt::PointingHandCursor);
    // A warning's colour with the contrast of body text on white.
    problemsLink_->setStyleSheet(QStringLiteral("QPushButton { color: #9a3412; text-decoration: underline; "
                                                "border: none; padding: 0 6px; }"));
    // Stays hidden until showProblemsLink finds a count above zero.
    problemsLink_->hide();
    smallProgress_ = new SmallProgressPanel(strip);

    // The buttons and the statistics take a row each, so that the strip fits the Results page
    // at the main window's opening size.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QToolButton* button : {autoSelectButton_, deleteButton_, openButton_, previewButton_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* statistics = new QHBoxLayout;
    statistics->addWidget(problemsLink_);
    // The stretch pushes the figures to the right edge and leaves the problems link on the left.
    statistics->addStretch(1);
    statistics->addWidget(statisticsPanel(strip, "jvPanel5", duplicatesCaption, duplicatesFigure));
    statistics->addWidget(statisticsPanel(strip, "jvPanel6", spaceCaption, spaceFigure));
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(2, 4, 2, 4);
    column->setSpacing(2);
    column->addLayout(buttons);
    column->addLayout(statistics);
    column->addWidget(smallProgress_);
    return strip;
}

void ResultsWindow::registerTexts(lang::LanguageNotifier& notifier)
{
    // These are the English texts that ExportList shows unless a language file replaces them.
    setProperty(kExportTitle, QStringLiteral("Export List"));
    setProperty(kExportFailedText, QStringLiteral("The list could not be written:"));
    // The numbers are this window's language file keys: never renumber, only append.
    controller_ = new lang::LanguageController(this, QStringLiteral("ResultsWindow"), {}, notifier);
    auto& c = *controller_;
    int number = 1;  // 1 to 17: the context menu's items, those added later numbered apart
    // The key is the item's position among the counted items, so the order of the context menu is
    // part of the language file format. An item inserted in the middle would shift the keys of
    // those after it. A new one must be left out of this loop and given its own number below, as
    // the two with 50 and 51 are.
    for (QAction* item : actions_->contextMenu->actions()) {
        if (!item->isSeparator() && item != actions_->shareStorageItem && item != actions_->hardLinkItem)
            c.addProperty(number++, item, "text");
    }
    c.addProperty(20, actions_->autoHideItem, "toolTip");
    number = 21;  // 21 to 23: the Open drop-down
    for (QAction* choice : actions_->openChoices)
        c.addProperty(number++, choice, "text");
    number = 24;  // 24 to 27: the tool buttons
    // The order of this list fixes the keys: 24 is Auto Select, 25 Delete Checked, 26 Open and 27
    // Image Preview.
    for (QToolButton* button : {autoSelectButton_, deleteButton_, openButton_, previewButton_})
        c.addProperty(number++, button, "text");
    // No member keeps the two caption labels, so they are found by the object names given in
    // buildStrip. Renaming one there without changing it here would pass a null pointer.
    c.addProperty(28, findChild<QLabel*>(QStringLiteral("Label_DuplicateFiles")), "text");
    c.addProperty(29, findChild<QLabel*>(QStringLiteral("Label_DiskspaceUsed")), "text");
    // 30 and 31 named the figures once; they are read with their captions now (ValueLabel).
    c.addProperty(32, waitPanel_, "text");
    noDupsPanel_->registerTexts(c);
    smallProgress_->registerTexts(c);
    c.addProperty(43, this, kExportTitle);
    c.addProperty(44, this, kExportFailedText);
    c.addProperty(50, actions_->shareStorageItem, "text");
    c.addProperty(51, actions_->hardLinkItem, "text");
    // The preview panel gets the notifier and not this controller, so its texts take no number
    // from this window's keys.
    previewPanel_->registerTexts(notifier);
}

void ResultsWindow::connectCommands()
{
    // The loop's names are structured bindings, which C++17 lambdas cannot capture directly, so
    // they are copied under the same names. The action goes along as source because the handlers
    // of check items read its state.
    for (const auto& [action, command] : actions_->entries())
        connect(action, &QAction::triggered, this,
                [this, action = action, command = command] { run(command, action); });
    // The buttons pass no source. That suits these commands, whose handlers ignore it;
    // ProtectLast, AutoHide and RemovalMode dereference it and have to come from an action.
    connect(autoSelectButton_, &QToolButton::clicked, this, [this] { run(ResultsCommand::AutoSelect, nullptr); });
    connect(deleteButton_, &QToolButton::clicked, this, [this] { run(ResultsCommand::DeleteChecked, nullptr); });
    connect(openButton_, &QToolButton::clicked, this, [this] { run(ResultsCommand::RunOpenChoice, nullptr); });
    connect(previewButton_, &QToolButton::clicked, this, [this] { run(ResultsCommand::ImagePreview, nullptr); });
    connect(autoSelectMenu_, &QMenu::aboutToShow, this, [this] { emit autoSelectMenuRequested(autoSelectMenu_); });
    connect(actions_->deleteMenu, &QMenu::aboutToShow, this, &ResultsWindow::prepareDeleteMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, &ResultsWindow::showContextMenu);
    // Updates the commands as soon as another row gets the focus, without waiting for the tick.
    // The connection belongs to the selection model the tree has now; calling setModel on the view
    // later would replace that object and lose it.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &ResultsWindow::UpdateCommands);
    connect(model_, &ResultModel::statisticsChanged, this, &ResultsWindow::StatusbarFill);
    connect(problemsLink_, &QPushButton::clicked, this, [] { ErrorLog().ShowAllRows(); });
    // The link's text contains a count and is composed in code, so it has no language key and must
    // be composed again after a language change.
    connect(&lang::LanguageNotifier::instance(), &lang::LanguageNotifier::languageChanged, this,
            &ResultsWindow::showProblemsLink);

    // The preview follows the selected file; its picture opens the file and offers the tree's menu.
    connect(this, &ResultsWindow::previewRequested, previewPanel_, [this](const QByteArray& path) {
        path.isEmpty() ? previewPanel_->HidePreview() : previewPanel_->RequestPreview(path);
    });
    connect(this, &ResultsWindow::imagePreviewToggled, previewPanel_, &PreviewPanel::SetPreviewVisible);
    connect(previewPanel_, &PreviewPanel::openRequested, this, [this] { run(ResultsCommand::OpenFile, nullptr); });
    // showContextMenu expects coordinates of the tree's viewport, as the tree's own signal
    // delivers them, so the global point is converted first.
    connect(previewPanel_, &PreviewPanel::menuRequested, this, [this](const QPoint& globalPosition) {
        showContextMenu(tree_->viewport()->mapFromGlobal(globalPosition));
    });

    connect(noDupsPanel_, &NoDuplicatesPanel::newSearchRequested, this, &ResultsWindow::newSearchRequested);
    connect(noDupsPanel_, &NoDuplicatesPanel::closed, this, &ResultsWindow::noDupsPanelClosed);
    // The tree and the no-duplicates panel clear the hint line; the panel's button shows its own.
    auto* hints = new options::HintSource(this);
    connect(hints, &options::HintSource::hintRequested, this, &ResultsWindow::hintRequested);
    for (QWidget* control : std::initializer_list<QWidget*>{tree_, noDupsPanel_, noDupsPanel_->newSearchButton(),
                                                            previewPanel_->picture()})
        hints->watch(control);
}

// Gathers what the enabling rule looks at: the lock, whether the tree has content, and whether the
// focused row is a file that exists now. With a group row focused the last one is false and the
// disk is not touched.
ResultsSituation ResultsWindow::situation() const
{
    const ResultNode* file = focusedFile();
    return {locked(), !model_->tree().Empty(), file && std::filesystem::exists(statusOf(file->record->FullPath()))};
}

bool ResultsWindow::locked() const
{
    return ResultsLocked(state_.Status, resultsEnabled_);
}

void ResultsWindow::UpdateCommands()
{
    applyLock();
    // One snapshot serves the actions and the buttons alike, so an item and a button for the same
    // command cannot disagree within one pass.
    const ResultsSituation now = situation();
    for (const auto& [action, command] : actions_->entries())
        action->setEnabled(CommandEnabled(command, now));
    const std::pair<QToolButton*, ResultsCommand> buttons[] = {{autoSelectButton_, ResultsCommand::AutoSelect},
                                                               {deleteButton_, ResultsCommand::DeleteChecked},
                                                               {openButton_, ResultsCommand::RunOpenChoice},
                                                               {previewButton_, ResultsCommand::ImagePreview}};
    for (const auto& [button, command] : buttons)
        button->setEnabled(CommandEnabled(command, now));
    // The preview follows the selected file; without one it is hidden.
    const QByteArray path = now.existingFileSelected ? QByteArray::fromStdString(focusedFile()->record->FullPath())
                                                     : QByteArray();
    // Without this comparison each tick would request the same preview again, ten times a second.
    // Selecting a file emits its path once; if the file then disappears from disk, the next tick
    // finds an empty path and emits that once, which hides the preview.
    if (path != previewPath_) {
        previewPath_ = path;
        emit previewRequested(path);
    }
}

void ResultsWindow::applyLock()
{
    const bool isLocked = locked();
    tree_->setCommandsLocked(isLocked);
    // With NoContextMenu the tree no longer emits customContextMenuRequested, so no menu is asked
    // for there while the window is locked.
    tree_->setContextMenuPolicy(isLocked ? Qt::NoContextMenu : Qt::CustomContextMenu);
}

void ResultsWindow::run(ResultsCommand command, const QAction* source)
{
    // The enabled state of an item can be one tick old. If the selected file was deleted 50 ms
    // ago, its item may still look enabled, but the rule is evaluated afresh here and sees the
    // change.
    if (!CommandEnabled(command, situation()))
        return;
    using Handler = void (*)(ResultsWindow&, const QAction*);
    // The table is static and shared by all windows, so its lambdas capture nothing and receive
    // the window as an argument. A command without an entry does nothing.
    static const std::pair<ResultsCommand, Handler> handlers[] = {
        {ResultsCommand::OpenFile, [](ResultsWindow& w, const QAction*) { w.OpenSelected(); }},
        {ResultsCommand::OpenFolder, [](ResultsWindow& w, const QAction*) { w.OpenFolder(); }},
        {ResultsCommand::Properties, [](ResultsWindow& w, const QAction*) { w.ShowProperties(); }},
        {ResultsCommand::RunOpenChoice, [](ResultsWindow& w, const QAction*) { w.RunOpenChoice(); }},
        {ResultsCommand::ExportList, [](ResultsWindow& w, const QAction*) { w.ExportList(); }},
        {ResultsCommand::NewSearch, [](ResultsWindow& w, const QAction*) { emit w.newSearchRequested(); }},
        {ResultsCommand::AutoSelect, [](ResultsWindow& w, const QAction*) { emit w.autoSelectRequested(); }},
        {ResultsCommand::DeleteSelected, [](ResultsWindow& w, const QAction*) { emit w.deleteSelectedRequested(); }},
        {ResultsCommand::DeleteChecked, [](ResultsWindow& w, const QAction*) { emit w.deleteCheckedRequested(); }},
        {ResultsCommand::DeleteCheckedInGroup,
         [](ResultsWindow& w, const QAction*) { emit w.deleteCheckedInGroupRequested(); }},
        {ResultsCommand::CopyToFolder, [](ResultsWindow& w, const QAction*) { emit w.copyToFolderRequested(); }},
        {ResultsCommand::MoveToFolder, [](ResultsWindow& w, const QAction*) { emit w.moveToFolderRequested(); }},
        {ResultsCommand::ShareStorage, [](ResultsWindow& w, const QAction*) { emit w.shareStorageRequested(); }},
        {ResultsCommand::HardLink, [](ResultsWindow& w, const QAction*) { emit w.hardLinkRequested(); }},
        {ResultsCommand::ImagePreview,
         [](ResultsWindow& w, const QAction*) { emit w.imagePreviewToggled(w.previewButton_->isChecked()); }},
        {ResultsCommand::ExpandAll, [](ResultsWindow& w, const QAction*) { w.tree_->expandAll(); }},
        {ResultsCommand::CollapseAll, [](ResultsWindow& w, const QAction*) { w.tree_->collapseAll(); }},
        {ResultsCommand::UnselectAll, [](ResultsWindow& w, const QAction*) { w.model_->ClearAllChecks(); }},
        {ResultsCommand::UnselectGroup,
         [](ResultsWindow& w, const QAction*) {
             // A focused group is used itself; for a focused file its parent group is taken. With
             // no focused row nothing happens.
             if (ResultNode* node = w.model_->nodeAt(w.tree_->currentIndex()))
                 w.model_->UncheckGroupFiles(node->IsGroup() ? *node : *node->parent);
         }},
        {ResultsCommand::ProtectLast,
         [](ResultsWindow& w, const QAction* item) {
             // A checkable action changes its state before it emits triggered, so isChecked is
             // already the value the user wants.
             w.options_.edit([&](settings::OptionsValue& o) { o.protectLastFileInGroup = item->isChecked(); });
         }},
        {ResultsCommand::AutoHide,
         [](ResultsWindow& w, const QAction* item) { w.setAutoHideSingleFileGroups(item->isChecked()); }},
        {ResultsCommand::RemovalMode,
         [](ResultsWindow& w, const QAction* item) {
             // The position of the item in removalModes is the DeleteMode value, so that array
             // must keep the order of the enumeration. The source must be one of its items, since
             // a failed search would give an index past the last mode.
             const auto& modes = w.actions_->removalModes;
             const auto mode = static_cast<settings::DeleteMode>(
                 std::distance(modes.begin(), std::find(modes.begin(), modes.end(), item)));
             w.options_.edit([&](settings::OptionsValue& o) { o.deleteMode = mode; });
             // The folder check comes after the mode is stored, so the service finds the backup
             // mode already in the options. It is optional and is skipped when not supplied.
             if (mode == settings::dmBackup && w.services_.checkBackupFolder)
                 w.services_.checkBackupFolder();
         }},
    };
    const auto* handler = std::find_if(std::begin(handlers), std::end(handlers),
                                       [command](const auto& entry) { return entry.first == command; });
    if (handler != std::end(handlers))
        handler->second(*this, source);
}

ResultNode* ResultsWindow::currentNode() const
{
    return model_->nodeAt(tree_->currentIndex());
}

// Returns nullptr for no row, for a group and for a node without a record. Callers can therefore
// use the record after testing the node alone.
ResultNode* ResultsWindow::focusedFile() const
{
    ResultNode* node = currentNode();
    return node && !node->IsGroup() && node->record ? node : nullptr;
}

QString ResultsWindow::autoSelectCaption() const
{
    return autoSelectButton_->text();
}

void ResultsWindow::popUpAutoSelectMenu()
{
    // The point is the button's lower left corner: a button 24 pixels high at screen position 100,
    // 200 opens its menu at 100, 224. popup returns at once and does not wait for a choice.
    autoSelectMenu_->popup(autoSelectButton_->mapToGlobal(QPoint(0, autoSelectButton_->height())));
}

void ResultsWindow::OpenSelected()
{
    // The node is fetched again because this is a public slot and can be called without passing
    // through run.
    if (const ResultNode* file = focusedFile())
        services_.openFile(file->record->FullPath(), this);
}

void ResultsWindow::OpenFolder()
{
    if (const ResultNode* file = focusedFile())
        services_.openFolder(file->record->FullPath(), this);
}

void ResultsWindow::ShowProperties()
{
    if (const ResultNode* file = focusedFile())
        services_.showProperties(file->record->FullPath(), this);
}

void ResultsWindow::RunOpenChoice()
{
    // Going through run a second time applies the chosen command's own rule, not just that of the
    // button. The choice must be a command other than RunOpenChoice, or the two would call each
    // other without end.
    run(actions_->openChoice(), nullptr);
}

void ResultsWindow::ExportList()
{
    const ResultsServices::ExportChoice choice = services_.chooseExportFile(this, property(kExportTitle).toString());
    // An empty name means that no file was chosen, and nothing is written or reported.
    if (choice.name.isEmpty())
        return;
    // The name is turned into the file system's byte encoding for the core code and decoded again
    // below, so that the message shows the name actually used after ExportFileName.
    const std::string file = ExportFileName(QFile::encodeName(choice.name).toStdString(), choice.format);
    const QString name = QFile::decodeName(QByteArray::fromStdString(file));
    // The namespace is needed because the plain name would find this member function. The result
    // is an error text, and an empty one means success.
    const std::string failure = results::ExportList(file, GroupsOfTree(model_->tree()));
    if (!failure.empty())
        QMessageBox::warning(this, property(kExportTitle).toString(),
                             property(kExportFailedText).toString() + QLatin1Char('\n') + name + QLatin1Char('\n') +
                                 QString::fromStdString(failure));
}

void ResultsWindow::showContextMenu(const QPoint& position)
{
    // The tree's menu policy already blocks the menu under a lock, but it is renewed only by
    // UpdateCommands, and requests from the preview picture do not depend on it.
    if (locked())
        return;
    // The check items show the settings as they are now.
    actions_->protectLastItem->setChecked(options_.value().protectLastFileInGroup);
    // Setting the check mark from code emits toggled but not triggered, so this does not start the
    // command.
    actions_->autoHideItem->setChecked(autoHide_);
    // The items must match the row under the menu now, not the one seen at the last tick.
    UpdateCommands();
    actions_->contextMenu->popup(tree_->viewport()->mapToGlobal(position));
}

// Runs each time the Delete drop-down is about to show, so the mode, the captions and the state of
// the backup folder are current without any other code keeping them up to date.
void ResultsWindow::prepareDeleteMenu()
{
    const settings::OptionsValue& options = options_.value();
    const auto& modes = actions_->removalModes;
    // The reverse of the RemovalMode handler: the stored mode is the index of its item. The
    // captions below use the same index.
    modes[options.deleteMode]->setChecked(true);
    const std::array<QString, 3> captions = services_.removalModeCaptions();
    modes[settings::dmRecycleBin]->setText(captions[settings::dmRecycleBin]);
    modes[settings::dmPermanent]->setText(captions[settings::dmPermanent]);
    const std::string folder = options.vaultFolder.toStdString();
    const std::string missing = lang::LangConst("CONST_Folder_Does_Not_Exist");
    const std::string noneChosen = lang::LangConst("CONST_NoFolderChosen");
    // The caption depends on whether the backup folder exists. An empty setting and a path that
    // leads to a plain file both count as no directory; both notes are passed along and
    // BackupItemCaption composes the text.
    modes[settings::dmBackup]->setText(QString::fromStdString(
        BackupItemCaption(captions[settings::dmBackup].toStdString(), folder,
                          std::filesystem::is_directory(statusOf(folder)), {missing, noneChosen})));
    actions_->deleteMenuProtectLast->setChecked(options.protectLastFileInGroup);
    // The drop-down has its own copies of these items, which have no language keys. Copying the
    // text from the context menu's items at each opening gives them the current language.
    actions_->deleteMenuProtectLast->setText(actions_->protectLastItem->text());
    actions_->deleteMenuAutoHide->setChecked(autoHide_);
    actions_->deleteMenuAutoHide->setText(actions_->autoHideItem->text());
    actions_->deleteMenuShareStorage->setText(actions_->shareStorageItem->text());
    actions_->deleteMenuHardLink->setText(actions_->hardLinkItem->text());
}

// The switch is kept in this window and not written to the options, unlike the protection of the
// last file. Turning it off only clears the flag; groups already removed are not brought back.
void ResultsWindow::setAutoHideSingleFileGroups(bool on)
{
    autoHide_ = on;
    if (on)
        model_->DeleteSingleFileGroups(state_);
}

// The model is filled before expandAll, which can only open rows that exist. The statistics and
// the no-duplicates panel read the counters of the operation state and not the outcome, so the
// counters must be right by the time this is called. UpdateCommands comes last, when the tree has
// its new content.
void ResultsWindow::ShowSearchOutcome(SearchOutcome& outcome)
{
    previewPanel_->CloseUntilFirstPreview();
    model_->BuildResultGroups(outcome);
    tree_->expandAll();
    StatusbarFill();
    AddSearchProblems(ErrorLog(), outcome.problems);
    searchProblems_ = outcome.problems.size();
    showProblemsLink();
    UpdateNoDupsPanel();
    UpdateCommands();
}

// Adds the widths of the columns before the folder column, a fixed part of that column, the frame
// and the scroll bar. With columns of 200, 80, 120 and 100, a frame of 1 and a scroll bar of 16,
// that is 500 + 300 + 18 = 818. The height is left to the layout.
QSize ResultsWindow::sizeHint() const
{
    int columns = kFolderShown;
    for (int column = 0; column < colPath; ++column)
        columns += tree_->columnWidth(column);
    const int chrome = 2 * tree_->frameWidth() + tree_->verticalScrollBar()->sizeHint().width();
    return {columns + chrome, QWidget::sizeHint().height()};
}

void ResultsWindow::showProblemsLink()
{
    problemsLink_->setText(QString::fromStdString(UnreadPlacesText(searchProblems_)));
    problemsLink_->setVisible(searchProblems_ > 0);
}

void ResultsWindow::UpdateNoDupsPanel()
{
    if (state_.Counters().FilesFound == 0) {
        // The size comes before the centring, which calculates with it, and raise puts the panel
        // above the tree, its sibling.
        noDupsPanel_->resize(NoDuplicatesPanel::kSize);
        centreOverTree(noDupsPanel_);
        noDupsPanel_->show();
        noDupsPanel_->raise();
    } else {
        noDupsPanel_->hide();
        noDupsPanel_->resize(0, 0);
    }
}

// The flag is set first because ShowWaitPanel and UpdateCommands both read it. Messages are
// processed last, so that events handled there meet a window that has already switched.
void ResultsWindow::SetResultsEnabled(bool value)
{
    resultsEnabled_ = value;
    ShowWaitPanel();
    UpdateCommands();
    emit resultsEnabledChanged(value);
    ApplicationProcessMessages(pump_);
}

// Works because the panels and the tree are children of the same window and share its coordinates.
// For a tree of 800 by 400 at 0, 0 the waiting panel of 300 by 60 goes to 250, 170. The panel must
// have its final size before the call.
void ResultsWindow::centreOverTree(QWidget* panel) const
{
    const QRect tree = tree_->geometry();
    panel->move(tree.x() + (tree.width() - panel->width()) / 2, tree.y() + (tree.height() - panel->height()) / 2);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_ && event->type() == QEvent::Resize) {
        for (QWidget* panel : {static_cast<QWidget*>(waitPanel_), static_cast<QWidget*>(noDupsPanel_)}) {
            // Hidden panels are left alone, since they are centred when they are shown.
            if (panel->isVisible())
                centreOverTree(panel);
        }
    }
    // False lets the tree handle the event itself; true would swallow its resize.
    return false;
}

// "Loading... Please Wait" shows while the window is locked with no step of a command to show:
// while one is shown, the small progress panel tells what happens.
void ResultsWindow::ShowWaitPanel()
{
    previewPanel_->FitToolRow();
    // isHidden asks about the progress panel's own state. isVisible would also be false while the
    // whole window is off screen, and the waiting panel would then be chosen wrongly.
    const bool waiting = !resultsEnabled_ && smallProgress_->isHidden();
    waitPanel_->setVisible(waiting);
    if (waiting) {
        centreOverTree(waitPanel_);
        waitPanel_->raise();
    }
}

void ResultsWindow::ShowSmallProgress(int maximum, std::function<void()> cancel)
{
    smallProgress_->ShowSmallProgress(maximum, std::move(cancel));
    // The waiting panel gives way once the progress panel is shown, so it is decided after that
    // call; HideSmallProgress does the same in reverse.
    ShowWaitPanel();
}

void ResultsWindow::SetSmallProgressPos(int value)
{
    smallProgress_->SetSmallProgressPos(value);
}

void ResultsWindow::SetSmallProgressStyle(SmallProgressStyle style)
{
    smallProgress_->SetSmallProgressStyle(style);
}

void ResultsWindow::SetSmallProgressText(const QString& text)
{
    smallProgress_->SetSmallProgressText(text);
}

void ResultsWindow::HideSmallProgress()
{
    smallProgress_->HideSmallProgress();
    ShowWaitPanel();
}

void ResultsWindow::CancelOperation()
{
    // Only raises the flag. The running command stops when it looks at it, so this returns before
    // the work has ended.
    state_.CancelProcess = true;
}

void ResultsWindow::UpdateSmallProgress()
{
    // Takes the published report as one step, so the widgets are touched here, on the timer, and
    // not by the worker. The order counts: the panel is shown before its position and text are
    // set, and hidden last, so a step that both starts and ends leaves it hidden. No cancel action
    // is passed on this way.
    const SmallProgressStep step = TakeSmallProgress(progressReport_);
    if (step.showWithMaximum)
        ShowSmallProgress(*step.showWithMaximum);
    SetSmallProgressPos(step.position);
    SetSmallProgressText(QString::fromStdString(step.text));
    if (step.hide)
        HideSmallProgress();
}

void ResultsWindow::StatusbarFill()
{
    const StatisticsTexts texts = StatisticsOf(state_.Counters());
    duplicatesFigure_->setText(QString::fromStdString(texts.filesOnListCount));
    spaceFigure_->setText(QString::fromStdString(texts.filesOnListFileSize));
}

}  // namespace zendrik::results
