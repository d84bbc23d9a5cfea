/*
 * Ties the main window's parts together: the frame, the navigation column, the welcome and option
 * pages, the hosted pages and the close guard. Construction builds everything hidden and
 * transparent; the first show event loads the options and placement, and a queued FirstActivation
 * then shows the Welcome page and fades the window in. Navigation clicks and the search host's
 * signals end in ShowPage, which decides what is visible. Closing goes through the close guard,
 * and settings are written only once it grants the close.
 */
#include "shell/mainwindow/main_window.h"

#include "shell/about/about_box.h"
#include "base/accessibility/accessible_interfaces.h"
#include "base/settings/app_folders.h"
#include "shell/mainwindow/close_guard.h"
#include "base/widgets/fade.h"
#include "base/widgets/frame_geometry.h"
#include "shell/mainwindow/hosted_pages.h"
#include "base/widgets/hint_source.h"
#include "results/qt/message_pump.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_names.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/mainwindow/navigation_column.h"
#include "shell/options/options_ii_page.h"
#include "shell/options/options_page.h"
#include "base/product/product_info.h"
#include "shell/mainwindow/product_links.h"
#include "base/lang/qt/qt_translation.h"
#include "base/screensaver/screensaver_inhibitor.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"
#include "base/lang/qt/setup_languages.h"
#include "shell/mainwindow/shell_helpers.h"
#include "shell/chrome/skin.h"
#include "shell/chrome/skin_layout.h"
#include "shell/chrome/skinned_frame.h"
#include "shell/mainwindow/welcome_page.h"
#include "shell/mainwindow/window_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDBusConnection>
#include <QGroupBox>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zendrik::mainwindow {

namespace skin = chrome::skin;
namespace keys = settings::keys;

namespace {

constexpr int kFadeInMs = 300;
constexpr int kAboutFadeMs = 200;
constexpr int kPagePadding = 4;

// Every control of the window is drawn by style sheets.
const char* const kStyle = "QStackedWidget#PageControl { background: transparent; }";

// The option pages sit in the content card, which is small at the window's minimum
// size: their rows keep close together.
void compactLayouts(QWidget* page)
{
    for (QLayout* layout : page->findChildren<QLayout*>()) {
        layout->setSpacing(3);
        // parentWidget() gives the group box for layouts nested inside it too; comparing it with
        // parent() picks out the group's own top layout, so the margins are not added again at
        // each nested level.
        if (qobject_cast<QGroupBox*>(layout->parentWidget()) && layout->parent() == layout->parentWidget())
            layout->setContentsMargins(10, 6, 10, 6);
    }
    if (QLayout* top = page->layout())
        top->setContentsMargins(4, 0, 4, 0);
}

}  // namespace

MainWindow::MainWindow(settings::SettingsStore& store, QByteArray exeFolder, lang::LanguageNotifier& notifier,
                       OperationState& state, QWidget* parent)
    : QWidget(parent),
      store_(store),
      exeFolder_(std::move(exeFolder)),
      notifier_(notifier),
      state_(state),
      ask_([](const QString& text, const QString& caption) {
          return MessageBoxApp(text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
      }),
      warn_([](const QString& text) {
          MessageBoxApp(text, productText(product::kAppTitle), QMessageBox::Ok, QMessageBox::Warning);
      })
{
    setObjectName(QStringLiteral("kvxFileDup"));
    // A frameless window is still the program's frame, named by its title.
    accessibility::SetRole(this, QAccessible::Window);
    setWindowTitle(productText(product::kAppTitle));
    setWindowIcon(chrome::skinPixmap(QStringLiteral("app_icon")));
    setStyleSheet(QLatin1String(kStyle));
    // Moves over the background reach the window, which clears the hint area then.
    setMouseTracking(true);
    // The frame: background, outline, drag band, resize handles, caption buttons; the
    // window's size and minimum size become the background's.
    frame_ = new chrome::SkinnedFrame(this, chrome::mainWindowSkin(), {});
    // The order matters: the later steps use the controls made here, and registerTexts also needs
    // the frame's buttons and handles. setupLanguages fills a combo box on the options page, and
    // OnLanguageChange then runs with the start language chosen.
    buildControls();
    registerTexts();
    connectControls();
    setMailToFriend({});
    new lang::QtTranslation(notifier_, this);  // Qt's own dialogs and menus follow the language
    setupLanguages();
    OnLanguageChange();
    // Fully transparent until the fade-in of the first activation.
    setWindowOpacity(0.0);
    // Subtracting the window's own centre gives its top left corner. With an area 1920 wide
    // starting at 0 and a window 800 wide, x is 959 - 399 = 560, which leaves 560 on both sides.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The Welcome page appears at the first activation.
    welcome_->hide();
    optionsPage_->hide();
    optionsIIPage_->hide();
    pageControl_->hide();
    // Qt holds back the resize event of a hidden widget until it is shown, so the controls get
    // their first places by a direct call.
    placeControls();
    // The keyboard starts where a search starts; the caption buttons come after the page.
    navigation_->button(NavButton::NewSearch)->setFocus();
}

MainWindow::~MainWindow()
{
    delete aboutBox_;
}

void MainWindow::setSearchHost(SearchHost* search)
{
    // Drops every connection from the old host to this window, the lambdas included, since they
    // were connected with this window as their context. Without it, a replaced host could still
    // switch pages here.
    if (SearchHost* previous = pageControl_->searchHost())
        previous->disconnect(this);
    pageControl_->setSearchHost(search);
    if (!search)
        return;
    search->setPageHost(this);
    connect(search, &SearchHost::searchStarted, this, [this] {
        NavButtonWidget(NavButton::ViewResults)->show();
        SetNavButtonDown(NavButton::ViewResults);
        ShowPage(Page::Processing);
        if (options_.value().minimizeOnSearch)
            showMinimized();
    });
    // With minimizeOnSearch on, the window comes back even if bringToFront is off, because it was
    // the start of the search that minimised it.
    connect(search, &SearchHost::searchFinished, this, [this] {
        const settings::OptionsValue& options = options_.value();
        if (!options.minimizeOnSearch && !options.bringToFront)
            return;
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    connect(search, &SearchHost::resultsReady, this, &MainWindow::ShowResults);
    connect(search, &SearchHost::hintRequested, this, &MainWindow::ShowHintText);
    // The Shift key is read from the keyboard at this moment, because the signal carries no
    // modifiers.
    connect(search, &SearchHost::newSearchRequested, this,
            [this] { NewSearch(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(search, &SearchHost::welcomeRequested, this, &MainWindow::ShowWelcome);
    connect(search, &SearchHost::resultsEnabledChanged, this, &MainWindow::SetResultsEnabled);
}

void MainWindow::prepareFolderPicker()
{
    // The reset runs even when the picker already existed, so the caller gets a cleared choice
    // either way.
    pageControl_->create(Page::Folders);
    pageControl_->resetFolderSelection();
}

void MainWindow::prepareSearchWindows()
{
    pageControl_->create(Page::Processing);
    pageControl_->create(Page::Results);
}

NavigationCommands MainWindow::navigationCommands() const
{
    return {NavButtonWidget(NavButton::Settings), NavButtonWidget(NavButton::SmartUpdate),
            NavButtonWidget(NavButton::ViewResults), navigation_->aboutAction()};
}

void MainWindow::setUpdatePage(HostedWindow* updatePage)
{
    pageControl_->setUpdatePage(updatePage);
}

// An empty function switches the mail commands off. An about box opened later gets the same state
// from ShowAbout.
void MainWindow::setMailToFriend(std::function<void()> show)
{
    mailToFriend_ = std::move(show);
    const bool mail = static_cast<bool>(mailToFriend_);
    navigation_->setMailEnabled(mail);
    welcome_->setMailEnabled(mail);
    if (aboutBox_)
        aboutBox_->setTellAFriendEnabled(mail);
}

void MainWindow::buildControls()
{
    hints_ = new options::HintSource(this);
    // The lambda goes through StopSearch, which looks up the search host when called, so the guard
    // can be built before a host is set and still reach the current one.
    closeGuard_ = new CloseGuard(
        state_, [this] { StopSearch(); }, *this);
    navigation_ = new NavigationColumn(this);
    // Needs navigation_ first: the welcome page takes over the hint of the column's New Search
    // button.
    welcome_ = new WelcomePage(options::hintOf(navigation_->button(NavButton::NewSearch)), this);

    optionsPage_ = new options::OptionsPage(options_, store_, exeFolder_, settings::defaultVaultFolder(), notifier_,
                                            this);
    screensaver_ = new screensaver::ScreensaverInhibitor(QDBusConnection::sessionBus(), this);
    optionsIIPage_ = new options::OptionsIIPage(options_, store_, notifier_, this);
    for (QWidget* page : {static_cast<QWidget*>(optionsPage_), static_cast<QWidget*>(optionsIIPage_)})
        compactLayouts(page);

    pageControl_ = new HostedPages(this);

    navigation_->watchHints(*hints_);
    welcome_->watchHints(*hints_);
}

void MainWindow::registerTexts()
{
    controller_ = new lang::LanguageController(this, QStringLiteral("kvxFileDup"), lang::mainWindowIgnoreMasks(),
                                               notifier_);
    int number = 0;
    navigation_->registerTexts(*controller_, number);
    welcome_->registerTexts(*controller_, number);
    navigation_->registerMenuTexts(*controller_, number);
    // The caption buttons take the next three numbers from the running counter and the handles one
    // each after them, so an entry inserted earlier, or a changed order, shifts the numbers of
    // those that follow.
    for (QWidget* button :
         {static_cast<QWidget*>(frame_->MinimizeButton()), static_cast<QWidget*>(frame_->MaximizeButton()),
          static_cast<QWidget*>(frame_->CloseButton())})
        controller_->addProperty(++number, button, "accessibleName");
    for (int tag = 0; tag < chrome::kHandleCount; ++tag)
        controller_->addProperty(++number, frame_->Handle(tag), "accessibleName");
}

void MainWindow::connectControls()
{
    connect(hints_, &options::HintSource::hintRequested, this, &MainWindow::ShowHintText);
    connect(optionsPage_, &options::OptionsPage::hintRequested, this, &MainWindow::ShowHintText);
    connect(optionsIIPage_, &options::OptionsIIPage::hintRequested, this, &MainWindow::ShowHintText);
    connect(optionsPage_, &options::OptionsPage::moreOptionsRequested, this, [this] { ShowPage(Page::OptionsII); });
    connect(optionsIIPage_, &options::OptionsIIPage::previousOptionsRequested, this,
            [this] { ShowPage(Page::Options); });
    connect(optionsPage_, &options::OptionsPage::languagePicked, this, &MainWindow::OnLanguageChange);
    connect(&options_, &settings::Options::changed, this,
            [this] { screensaver_->setOptionEnabled(options_.value().disableScreensaver); });
    connect(optionsPage_, &options::OptionsPage::languageFailed, this, [this](const QString& error) { warn_(error); });

    connect(navigation_, &NavigationColumn::clicked, this, &MainWindow::NavClick);
    connect(navigation_, &NavigationColumn::logoClicked, this, &MainWindow::ShowWelcome);
    connect(navigation_, &NavigationColumn::mailRequested, this, &MainWindow::MailToFriend);
    connect(navigation_, &NavigationColumn::aboutRequested, this, &MainWindow::ShowAbout);
    // Goes through NavClick instead of calling NewSearch directly, so that Shift means the same
    // here as on the column's button.
    connect(welcome_, &WelcomePage::newSearchRequested, this, [this] { NavClick(NavButton::NewSearch); });
    connect(welcome_, &WelcomePage::webSiteRequested, this, [] { OpenWebPage(product::kProductsPage); });
    connect(welcome_, &WelcomePage::mailRequested, this, &MainWindow::MailToFriend);
}

void MainWindow::setupLanguages()
{
    auto& manager = notifier_.manager();
    const auto setup = lang::SetupLanguages(manager, std::filesystem::path(exeFolder_.toStdString()),
                                            store_.value(keys::LanguageID));
    // setup.store is filled only when the stored language has to change; it is then written at
    // once instead of waiting for the window to close.
    if (setup.store) {
        store_.setValue(keys::LanguageID, static_cast<int>(*setup.store));
        store_.sync();
    }
    QComboBox* combo = optionsPage_->languageCombo();
    combo->clear();
    combo->addItems(lang::languageDisplayNames(manager));
    // listIndex fits the combo box because its entries are added in the manager's own index order,
    // from 0 up.
    combo->setCurrentIndex(setup.listIndex);
    // Only kept here, since the window is not on screen yet; FirstActivation shows it.
    startLanguageError_ = setup.error;
}

void MainWindow::OnLanguageChange()
{
    ShowHintText({});  // a hint in the language just left
    navigation_->OnLanguageChange();
    welcome_->OnLanguageChange();
    // The hosted windows follow the language switch by themselves.
    if (aboutBox_)
        aboutBox_->OnLanguageChange();
}

// Places the controls for the current size, and runs again on every resize. The content card keeps
// the design's distances to the right and bottom edges, so it takes up the whole change in size:
// in a window 100 wider than the design, the card is 100 wider too, while the column keeps its
// width.
void MainWindow::placeControls()
{
    navigation_->setGeometry(0, 0, skin::kColumnWidth, height());
    // The content card follows the window's right and bottom edges.
    const QRect content(skin::kContentCard.x, skin::kContentCard.y,
                        width() - skin::kContentCard.x -
                            (skin::kDesignSize.width - skin::kContentCard.x - skin::kContentCard.width),
                        height() - skin::kContentCard.y -
                            (skin::kDesignSize.height - skin::kContentCard.y - skin::kContentCard.height));
    welcome_->setGeometry(content);
    // The padding comes off on both sides, so these pages are 8 narrower and 8 lower than the card
    // that the welcome page fills.
    const QRect inner = content.adjusted(kPagePadding, kPagePadding, -kPagePadding, -kPagePadding);
    for (QWidget* page : {static_cast<QWidget*>(pageControl_), static_cast<QWidget*>(optionsPage_),
                          static_cast<QWidget*>(optionsIIPage_)})
        page->setGeometry(inner);
    // The caption buttons and the handles stay on top of everything.
    for (QWidget* button :
         {static_cast<QWidget*>(frame_->MinimizeButton()), static_cast<QWidget*>(frame_->MaximizeButton()),
          static_cast<QWidget*>(frame_->CloseButton())})
        button->raise();
    for (int tag = 0; tag < chrome::kHandleCount; ++tag)
        frame_->Handle(tag)->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // The column, the page layers and the empty pages lie on the background: moving over them is
    // moving over the background.
    QWidget* under = childAt(event->position().toPoint());
    // childAt gives the innermost child, so a button or label lying on a page matches none of
    // these and its hint stays. Only the bare area of a layer counts as background.
    const QWidget* layers[] = {navigation_, welcome_, optionsPage_, optionsIIPage_};
    const bool background = !under || std::find(std::begin(layers), std::end(layers), under) != std::end(layers) ||
                            pageControl_->isBackground(under);
    if (background)
        ShowHintText({});
    QWidget::mouseMoveEvent(event);
}

bool MainWindow::event(QEvent* event)
{
    // Activating the main window could put it in front of an open about box, so the box is raised
    // again.
    if (event->type() == QEvent::WindowActivate && aboutBox_ && aboutBox_->isVisible())
        aboutBox_->raise();
    return QWidget::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows, for instance after being minimised or hidden, must not read the store again:
    // that would undo option changes and moves made since the start.
    if (!settingsLoaded_) {
        // The stored option values and the placement are restored when the window is first shown.
        settingsLoaded_ = true;
        options_.set(settings::readOptions(store_, options_.value()));
        if (const auto bounds = LoadNormalBounds(store_)) {
            frame_->SetBoundsOnScreen(*bounds);
            placementStored_ = true;
        }
    }
    // Queued so that it runs from the event loop, after the show event is finished. Several shows
    // may queue several calls; FirstActivation lets only the first one through.
    if (firstActivation_)
        QTimer::singleShot(0, this, &MainWindow::FirstActivation);
}

void MainWindow::FirstActivation()
{
    // The window may have been closed, or have begun winding down, between the show event and this
    // queued call; it must not fade back in then.
    if (!firstActivation_ || closeGuard_->allowed() || WindingDown())
        return;
    // Cleared before the work below, because ShowPage processes pending messages and another
    // queued call could otherwise start the same steps again.
    firstActivation_ = false;
    frame_->LayoutFrame();
    setWindowTitle(productText(product::kAppTitle));
    lastHintText_.clear();
    optionsPage_->firstActivation();
    optionsIIPage_->firstActivation();
    // In force from the first search, whichever page it starts from.
    optionsIIPage_->loadProtectedFolders();
    SetNavButtonDown(NavButton::None);

    const StoredWindowState stored = LoadWindowState(store_);
    // The normal bounds are set first, so that ApplyMaximized remembers them as the bounds to
    // return to and not the centred start position.
    if (stored.maximized) {
        frame_->SetBoundsOnScreen(stored.restoreBounds);  // the minimum size enlarges an empty rectangle
        frame_->ApplyMaximized(true);
    }
    frame_->KeepOnScreen();
    // The page is shown and painted while the window is still fully transparent, so the fade
    // begins with a finished picture.
    ShowPage(Page::Welcome);
    repaint();
    raise();
    activateWindow();
    chrome::FadeIn(this, kFadeInMs);

    // Set directly as well, so that the start value applies without relying on a change signal
    // from the options.
    screensaver_->setOptionEnabled(options_.value().disableScreensaver);
    pageControl_->startStaged();
    // std::exchange moves the text into the lambda and empties the member, so the warning appears
    // once. With this window as context, the call is dropped if the window is destroyed first.
    if (!startLanguageError_.isEmpty()) {
        // Over the window, once it is on screen.
        QTimer::singleShot(0, this, [this, error = std::exchange(startLanguageError_, {})] { warn_(error); });
    }
}

QPushButton* MainWindow::NavButtonWidget(NavButton button) const
{
    return navigation_->button(button);
}

// The single switch between pages. pageVisibility says which of the four areas show; the page
// control ignores a page it does not hold and keeps its current one for the next time it is
// visible.
void MainWindow::ShowPage(Page page)
{
    ShowHintText({});  // a hint of the page left behind
    const PageVisibility visible = pageVisibility(page);
    welcome_->setVisible(visible.welcome);
    optionsPage_->setVisible(visible.options);
    optionsIIPage_->setVisible(visible.optionsII);
    pageControl_->setVisible(visible.pageControl);

    // Set here and not by the callers, because these two pages are reached by signals from the
    // search as well as by clicks. For other pages, the callers set the button.
    if (page == Page::Results || page == Page::Processing)
        SetNavButtonDown(NavButton::ViewResults);
    if (page == Page::OptionsII)
        pageControl_->create(Page::Results);
    page_ = page;
    pageControl_->showPage(page);
    if (page == Page::Results)
        GrowForResults();
    results::ApplicationProcessMessages();
}

// Widens the window so that the results fit. It gets one chance, at the first showing of the
// results: exchange() sets the flag even when a stored placement or the maximised state ends the
// call at once, so a width the user has chosen later is not changed.
void MainWindow::GrowForResults()
{
    if (std::exchange(grownForResults_, true) || placementStored_ || frame_->Maximized())
        return;
    const QWidget* page = pageControl_->page(Page::Results);
    const QLayoutItem* hosted = page->layout() ? page->layout()->itemAt(0) : nullptr;
    // What the hosted window would like beyond the page's width. With a hint of 900 and a page of
    // 700, 200 is missing, and a window of 1000 grows to 1200 if the area has room. An empty page
    // gives 0 and leaves the size alone.
    const int missing = hosted && hosted->widget() ? hosted->widget()->sizeHint().width() - page->width() : 0;
    const QScreen* shown = screen();
    if (missing <= 0 || !shown)
        return;
    const QRect area = shown->availableGeometry();
    QRect bounds = geometry();
    // Capping the width at the area's also keeps the clamp below valid, since its upper limit then
    // never falls under its lower one. Growing from 1000 to 1200 moves the left edge 100 to the
    // left, unless the area's edge stops it.
    bounds.setWidth(std::min(width() + missing, area.width()));
    // Grown about its middle, and kept within the area.
    bounds.moveLeft(std::clamp(x() - (bounds.width() - width()) / 2, area.left(), area.right() + 1 - bounds.width()));
    frame_->SetBoundsOnScreen(bounds);
}

void MainWindow::SetNavButtonDown(NavButton button)
{
    navDown_ = button;
    navigation_->setDown(button);
}

void MainWindow::ShowResults()
{
    ShowPage(Page::Results);
}

void MainWindow::ShowHintText(const QString& text)
{
    // Moving over the background asks for an empty hint again and again; a repeated text ends here
    // without touching the column.
    if (text == lastHintText_)
        return;
    lastHintText_ = text;
    navigation_->setHintText(hintParagraph(text));
}

void MainWindow::NewSearch(bool shiftDown)
{
    // The plan is made before StopSearch changes the state, so resetSelection still follows from
    // the situation at the click. Answering No leaves the page, the scan and the selection as they
    // were.
    const NewSearchPlan plan = newSearchPlan(shiftDown, state_.Working, state_.Status);
    if (plan.askToStopScan) {
        if (!AskAboutRunningSearch("CONST_AbbortSearch", "CONST_AbbortSearchConfirm"))
            return;
        StopSearch();
    }
    pageControl_->create(Page::Folders);
    SetNavButtonDown(NavButton::NewSearch);
    ShowPage(Page::Folders);
    // Comes after create(), so that a picker made just now is cleared too.
    if (plan.resetSelection)
        pageControl_->resetFolderSelection();
}

void MainWindow::NavClick(NavButton button)
{
    if (button == NavButton::NewSearch)
        return NewSearch(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    if (button == NavButton::ViewResults)
        return ViewResultsClick();
    // Settings and Smart Update show their page, the update page made first.
    const Page page = button == NavButton::Settings ? Page::Options : Page::WebUpdate;
    pageControl_->create(page);
    SetNavButtonDown(button);
    ShowPage(page);
}

void MainWindow::ViewResultsClick()
{
    // Without a search host the search counts as not finished. The second argument tells whether
    // the progress page is showing already, which lets the button lead on from there.
    const SearchHost* search = pageControl_->searchHost();
    const bool finished = search && search->isFinished();
    if (viewResultsTarget(finished, page_ == Page::Processing) == Page::Results)
        ShowResults();
    else
        ShowPage(Page::Processing);
}

void MainWindow::ShowWelcome()
{
    ShowPage(Page::Welcome);
    // Follows ShowPage, which leaves the button of the previous page down.
    SetNavButtonDown(NavButton::None);
}

void MainWindow::SetResultsEnabled(bool value)
{
    // Covers the two New Search commands and Settings; View Results and Smart Update are left as
    // they are.
    commandsEnabled_ = value;
    for (QWidget* command : {static_cast<QWidget*>(NavButtonWidget(NavButton::NewSearch)),
                             static_cast<QWidget*>(NavButtonWidget(NavButton::Settings)),
                             static_cast<QWidget*>(welcome_->searchRow().button)})
        command->setEnabled(value);
}

bool MainWindow::WindingDown() const
{
    return closeGuard_->windingDown();
}

void MainWindow::ShowAbout()
{
    // Must be read before Show, which fills aboutBox_. The signals are connected only for a new
    // box; connecting them at each opening would make one click act several times.
    const bool created = aboutBox_;
    about::AboutBox::Show(kAboutFadeMs, aboutBox_, this, notifier_);
    if (created)
        return;
    connect(aboutBox_, &about::AboutBox::HelpRequested, this, &OpenQuickStartGuide);
    connect(aboutBox_, &about::AboutBox::TellAFriendRequested, this, &MainWindow::MailToFriend);
    aboutBox_->setTellAFriendEnabled(static_cast<bool>(mailToFriend_));
}

void MainWindow::MailToFriend()
{
    if (mailToFriend_)
        mailToFriend_();
}

bool MainWindow::AskAboutRunningSearch(const char* captionId, const char* questionId)
{
    return AskAboutRunningWork(captionId, "CONST_SearchWIP", questionId);
}

bool MainWindow::AskBeforeClosing()
{
    // During a scan the question speaks of the search; other running work gets the texts about
    // file work.
    if (state_.Status == psScanning)
        return AskAboutRunningSearch("CONST_Exit_APP", "CONST_ReallyExit");
    // A removal, copy or move stops after the file it is at.
    return AskAboutRunningWork("CONST_Exit_APP", "CONST_FileWorkWIP", "CONST_ReallyExitFileWork");
}

// Builds a two-line text, the busy notice above the question, under a caption that carries the
// program's name. Only an explicit Yes counts as consent; No or any other result means the work
// goes on.
bool MainWindow::AskAboutRunningWork(const char* captionId, const char* busyId, const char* questionId)
{
    results::ApplicationProcessMessages();
    const QString caption = lang::qLangConstFmt(captionId, {std::string(product::kAppName)});
    const QString text = lang::qLangConst(busyId) + QLatin1Char('\n') + lang::qLangConst(questionId);
    return ask_(text, caption) == QMessageBox::Yes;
}

void MainWindow::StopSearch()
{
    // The host is asked first because it runs the scan. This is also the way the close guard stops
    // a search, so it may be called repeatedly, once per tick.
    if (SearchHost* search = pageControl_->searchHost()) {
        search->stop();
        return;
    }
    // Without the search control, the stop request goes to the engine directly.
    state_.Pause = false;
    state_.CancelProcess = true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Can run twice for one exit: the first event is ignored while work winds down, and the
    // guard's own close() then brings a second one, which is granted. The settings are saved on
    // that second pass, after the work has ended.
    if (!closeGuard_->request([this] { return AskBeforeClosing(); })) {
        event->ignore();
        return;
    }
    SaveSettingsAndWindowState();
    event->accept();
    emit Closed();
}

void MainWindow::SaveSettingsAndWindowState()
{
    settings::writeOptions(options_.value(), store_);
    // While maximised, the bounds to return to are stored instead of those filling the work area.
    // The next start can then give the window its normal size first and maximise from there.
    SaveWindowPlacement(store_, frame_->Maximized() ? frame_->RestoreBounds() : normalGeometry(), isMinimized(),
                        logicalDpiY());
    SaveWindowState(store_, {frame_->Maximized(), frame_->RestoreBounds()});
    store_.sync();
    if (aboutBox_)
        aboutBox_->close();
}

}  // namespace zendrik::mainwindow
