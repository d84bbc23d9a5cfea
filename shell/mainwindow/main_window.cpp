#include "main_window.h"

#include "about_box.h"
#include "app_folders.h"
#include "fade.h"
#include "frame_geometry.h"
#include "hint_source.h"
#include "lang_qt.h"
#include "language_controller.h"
#include "language_names.h"
#include "language_notifier.h"
#include "options_ii_page.h"
#include "options_page.h"
#include "product_info.h"
#include "qt_translation.h"
#include "screensaver_inhibitor.h"
#include "setting_keys.h"
#include "settings_store.h"
#include "setup_languages.h"
#include "shell_helpers.h"
#include "skin.h"
#include "skin_button.h"
#include "skin_layout.h"
#include "skinned_frame.h"
#include "window_state.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace zendrik::mainwindow {

namespace skin = chrome::skin;
namespace keys = settings::keys;

namespace {

constexpr int kFadeInMs = 300;
constexpr int kAboutFadeMs = 200;
constexpr int kStagedStartMs = 500;
constexpr int kClosePollMs = 1500;
constexpr int kColumnMargin = 14;
constexpr int kNavTop = skin::kHeaderHeight + 20;
constexpr int kNavHeight = 36;
constexpr int kNavStep = 44;
constexpr int kPagePadding = 4;
constexpr int kWelcomeRowMax = 124;
constexpr int kWelcomeBlockMax = 520;

const char* const kStyle = R"(
QPushButton#LogoButton { border: none; background: transparent; }
QPushButton[nav="true"] { text-align: left; padding: 0 12px; border: 1px solid transparent;
    border-radius: 8px; background: transparent; color: #1e293b; font-size: 13px; font-weight: 600; }
QPushButton[nav="true"]:hover { background: #ffffff; border-color: #d6dee9; }
QPushButton[nav="true"][down="true"] { color: #ffffff; border-color: #1d4ed8;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0f766e, stop:1 #2563eb); }
QPushButton[nav="true"]:disabled { color: #94a3b8; }
QLabel#HintLabel { color: #475569; font-size: 12px; }
QLabel[welcomeTitle="true"] { color: #1e293b; font-size: 15px; font-weight: 700; }
QLabel[welcomeText="true"] { color: #64748b; font-size: 12px; }
QLabel[welcomeTitle="true"]:disabled, QLabel[welcomeText="true"]:disabled { color: #b6c2d1; }
QToolButton#AboutLink { border: none; background: transparent; color: #1d4ed8; font-size: 12px; font-weight: 600; }
QToolButton#AboutLink:hover { color: #0f766e; text-decoration: underline; }
QStackedWidget#PageControl { background: transparent; }
)";

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* navButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("nav", true);
    button->setProperty("down", false);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLabel* welcomeLabel(QWidget* parent, const char* name, const char* text, const char* kind)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty(kind, true);
    label->setWordWrap(true);
    return label;
}

// The option pages sit in the content card, which is small at the window's minimum
// size: their rows keep close together.
void compactLayouts(QWidget* page)
{
    for (QLayout* layout : page->findChildren<QLayout*>()) {
        layout->setSpacing(3);
        if (qobject_cast<QGroupBox*>(layout->parentWidget()) && layout->parent() == layout->parentWidget())
            layout->setContentsMargins(10, 6, 10, 6);
    }
    if (QLayout* top = page->layout())
        top->setContentsMargins(4, 0, 4, 0);
}

}  // namespace

TkvxFileDup::TkvxFileDup(settings::SettingsStore& store, QByteArray exeFolder, lang::LanguageNotifier& notifier,
                         TOperationState& state, QWidget* parent)
    : QWidget(parent),
      store_(store),
      exeFolder_(std::move(exeFolder)),
      notifier_(notifier),
      state_(state),
      ask_([](const QString& text, const QString& caption) {
          return MessageBoxApp(text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
      }),
      warn_([](const QString& text) {
          MessageBoxApp(text, fromView(product::kAppTitle), QMessageBox::Ok, QMessageBox::Warning);
      })
{
    setObjectName(QStringLiteral("kvxFileDup"));
    setWindowTitle(fromView(product::kAppTitle));
    setWindowIcon(chrome::skinPixmap(QStringLiteral("app_icon")));
    setStyleSheet(QLatin1String(kStyle));
    // Moves over the background reach the window, which clears the hint area then.
    setMouseTracking(true);
    // The frame: background, outline, drag band, resize handles, caption buttons; the
    // window's size and minimum size become the background's.
    frame_ = new chrome::TSkinnedFrame(this, chrome::mainWindowSkin(), {});
    buildControls();
    registerTexts();
    connectControls();
    setHostedWindows({});
    new lang::QtTranslation(notifier_, this);  // Qt's own dialogs and menus follow the language
    setupLanguages();
    OnLanguageChange();
    // Fully transparent until the fade-in of the first activation.
    setWindowOpacity(0.0);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The Welcome controls appear with the Welcome page, at the first activation.
    for (QWidget* control : welcome_)
        control->hide();
    optionsPage_->hide();
    optionsIIPage_->hide();
    pageControl_->hide();
    placeControls();

    stagedTimer_.setInterval(kStagedStartMs);
    connect(&stagedTimer_, &QTimer::timeout, this, &TkvxFileDup::StagedStartTick);
    closeTimer_.setInterval(kClosePollMs);
    connect(&closeTimer_, &QTimer::timeout, this, &TkvxFileDup::CloseTimerTick);
}

void TkvxFileDup::setHostedWindows(HostedWindows hosted)
{
    hosted_ = std::move(hosted);
    const bool mail = static_cast<bool>(hosted_.mailToFriend);
    mailAction_->setEnabled(mail);
    // The Welcome row of a missing command is off, and drawn so.
    for (std::size_t i : {2u, 5u, 8u})
        welcome_[i]->setEnabled(mail);
    if (aboutBox_)
        aboutBox_->AdvGlowButton_TellAFriend->setEnabled(mail);
}

TkvxFileDup::~TkvxFileDup()
{
    delete aboutBox_;
}

void TkvxFileDup::buildControls()
{
    hints_ = new options::HintSource(this);

    logo_ = new QPushButton(this);
    logo_->setObjectName(QStringLiteral("LogoButton"));
    logo_->setIcon(chrome::skinPixmap(QStringLiteral("logo")));
    logo_->setIconSize(chrome::skinPixmap(QStringLiteral("logo")).size());
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->setFocusPolicy(Qt::NoFocus);
    logo_->setGeometry(skin::kLogoArea.x, skin::kLogoArea.y, skin::kLogoArea.width, skin::kLogoArea.height);
    options::setHint(logo_, QStringLiteral("Back to Main Page"));
    logo_->setToolTip(QStringLiteral("Back to Main Page"));

    navButtons_ = {navButton(this, "NewSearchButton", "&New Search"), navButton(this, "SettingsButton", "&Settings"),
                   navButton(this, "SmartUpdateButton", "Smart &Update"),
                   navButton(this, "ViewResultsButton", "View &Results")};
    options::setHint(navButtons_[0], QStringLiteral("Start <B>New Search</B>. Find Duplicate Files"));
    options::setHint(navButtons_[1], QStringLiteral("Customize Application <B>Settings</B>"));
    options::setHint(navButtons_[2], QStringLiteral("Check for <B>Updates</B>"));
    options::setHint(navButtons_[3], QStringLiteral("Review Search <B>Results</B>"));
    navButtons_[3]->hide();  // until the first search starts

    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName(QStringLiteral("HintLabel"));
    hintLabel_->setTextFormat(Qt::RichText);
    hintLabel_->setWordWrap(true);
    hintLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    aboutLink_ = new QToolButton(this);
    aboutLink_->setObjectName(QStringLiteral("AboutLink"));
    aboutLink_->setText(QStringLiteral("About && Help"));
    aboutLink_->setIcon(chrome::skinPixmap(QStringLiteral("help_icon")));
    aboutLink_->setIconSize(chrome::skinPixmap(QStringLiteral("help_icon")).size());
    aboutLink_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    aboutLink_->setCursor(Qt::PointingHandCursor);
    options::setHint(aboutLink_, QStringLiteral("About this Application"));
    buildHelpMenu();

    const std::array<const char*, 3> images{"welcome_search", "welcome_web", "welcome_mail"};
    const std::array<const char*, 3> imageNames{"WelcomeSearchButton", "WelcomeWebButton", "WelcomeMailButton"};
    for (std::size_t i = 0; i < images.size(); ++i) {
        auto* button = new chrome::TSkinButton(QString::fromLatin1(images[i]), this);
        button->setObjectName(QLatin1String(imageNames[i]));
        button->setCursor(Qt::PointingHandCursor);
        welcome_[i] = button;
    }
    options::setHint(welcome_[0], options::hintOf(navButtons_[0]));
    options::setHint(welcome_[1], QStringLiteral("Visit the Quorval Website."));
    options::setHint(welcome_[2], QStringLiteral("Recommend Zendrik to a friend."));
    welcome_[3] = welcomeLabel(this, "WelcomeSearchTitle", "Start a New Search", "welcomeTitle");
    welcome_[4] = welcomeLabel(this, "WelcomeWebTitle", "Visit the Quorval Website", "welcomeTitle");
    welcome_[5] = welcomeLabel(this, "WelcomeMailTitle", "Email Zendrik to A Friend!", "welcomeTitle");
    welcome_[6] = welcomeLabel(this, "WelcomeSearchText", "Find and Remove Duplicates from your Hard Drive(s)",
                               "welcomeText");
    welcome_[7] = welcomeLabel(this, "WelcomeWebText", "to learn more about other products and releases.",
                               "welcomeText");
    welcome_[8] = welcomeLabel(this, "WelcomeMailText",
                               "Want to tell someone about this Software? Click here to recommend us to a friend. ",
                               "welcomeText");

    optionsPage_ =
        new options::OptionsPage(options_, store_, exeFolder_, settings::defaultVaultFolder(), notifier_, this);
    screensaver_ = new screensaver::ScreensaverInhibitor(QDBusConnection::sessionBus(), this);
    optionsIIPage_ = new options::OptionsIIPage(options_, store_, notifier_, this);
    for (QWidget* page : {static_cast<QWidget*>(optionsPage_), static_cast<QWidget*>(optionsIIPage_)})
        compactLayouts(page);

    pageControl_ = new QStackedWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    const std::array<const char*, 4> pageNames{"tsFolders", "tsProcessing", "tsResults", "tsWebUpdate"};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i] = new QWidget(pageControl_);
        pages_[i]->setObjectName(QLatin1String(pageNames[i]));
        pageControl_->addWidget(pages_[i]);
    }

    for (QWidget* control : {static_cast<QWidget*>(logo_), static_cast<QWidget*>(aboutLink_), welcome_[0],
                             welcome_[1], welcome_[2]})
        hints_->watch(control, true);
    for (QPushButton* button : navButtons_)
        hints_->watch(button, true);
}

void TkvxFileDup::buildHelpMenu()
{
    helpMenu_ = new QMenu(this);
    helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
    const auto item = [this](const char* name, const char* text) {
        auto* action = helpMenu_->addAction(QString::fromLatin1(text));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    quickStartAction_ = item("QuickStartItem", "Quick Start Guide - Help");
    connect(quickStartAction_, &QAction::triggered, this, &TkvxFileDup::OpenQuickStartGuide);
    helpMenu_->addSeparator();
    connect(item("WebSiteItem", "Quorval Web Site"), &QAction::triggered, this, [this] { OpenWebPage({}); });
    connect(item("ContactItem", "Contact Support"), &QAction::triggered, this,
            [this] { OpenWebPage(product::kContactPage); });
    connect(item("FeedbackItem", "Submit Feedback"), &QAction::triggered, this,
            [this] { OpenWebPage(product::kContactPage); });
    mailAction_ = item("MailItem", "Mail to a Friend");
    connect(mailAction_, &QAction::triggered, this, &TkvxFileDup::MailToFriend);
    helpMenu_->addSeparator();
    aboutAction_ = item("AboutItem", "About $AppName");
    connect(aboutAction_, &QAction::triggered, this, &TkvxFileDup::ShowAbout);
}

void TkvxFileDup::registerTexts()
{
    controller_ = new lang::LanguageController(this, QStringLiteral("kvxFileDup"), lang::mainWindowIgnoreMasks(),
                                               notifier_);
    int number = 0;
    for (QPushButton* button : navButtons_) {
        controller_->addProperty(++number, button, "text");
        controller_->addProperty(++number, button, options::kHintProperty);
    }
    controller_->addProperty(++number, aboutLink_, "text");
    controller_->addProperty(++number, aboutLink_, options::kHintProperty);
    controller_->addProperty(++number, logo_, options::kHintProperty);
    controller_->addProperty(++number, logo_, "toolTip");
    for (QWidget* control : welcome_)
        controller_->addProperty(++number, control, control->inherits("QLabel") ? "text" : options::kHintProperty);
    for (QAction* action : helpMenu_->actions()) {
        if (!action->isSeparator())
            controller_->addProperty(++number, action, "text");
    }
    for (QWidget* button : {static_cast<QWidget*>(frame_->MinimizeButton()),
                            static_cast<QWidget*>(frame_->MaximizeButton()),
                            static_cast<QWidget*>(frame_->CloseButton())})
        controller_->addProperty(++number, button, "accessibleName");
}

void TkvxFileDup::connectControls()
{
    connect(hints_, &options::HintSource::hintRequested, this, &TkvxFileDup::ShowHintText);
    connect(optionsPage_, &options::OptionsPage::hintRequested, this, &TkvxFileDup::ShowHintText);
    connect(optionsIIPage_, &options::OptionsIIPage::hintRequested, this, &TkvxFileDup::ShowHintText);
    connect(optionsPage_, &options::OptionsPage::moreOptionsRequested, this, [this] { ShowPage(Page::OptionsII); });
    connect(optionsIIPage_, &options::OptionsIIPage::previousOptionsRequested, this,
            [this] { ShowPage(Page::Options); });
    connect(optionsPage_, &options::OptionsPage::languagePicked, this, &TkvxFileDup::OnLanguageChange);
    connect(&options_, &settings::Options::changed, this,
            [this] { screensaver_->setOptionEnabled(options_.value().disableScreensaver); });
    connect(optionsPage_, &options::OptionsPage::languageFailed, this, [this](const QString& error) { warn_(error); });

    const auto newSearch = [this] { NewSearch(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)); };
    connect(navButtons_[0], &QPushButton::clicked, this, newSearch);
    connect(navButtons_[1], &QPushButton::clicked, this, &TkvxFileDup::SettingsClick);
    connect(navButtons_[2], &QPushButton::clicked, this, &TkvxFileDup::SmartUpdateClick);
    connect(navButtons_[3], &QPushButton::clicked, this, &TkvxFileDup::ViewResultsClick);
    connect(logo_, &QPushButton::clicked, this, &TkvxFileDup::LogoClick);
    connect(aboutLink_, &QToolButton::pressed, this, [this] {
        helpMenu_->popup(QCursor::pos());
        aboutLink_->setDown(false);
    });

    auto* search = static_cast<chrome::TSkinButton*>(welcome_[0]);
    auto* web = static_cast<chrome::TSkinButton*>(welcome_[1]);
    auto* mail = static_cast<chrome::TSkinButton*>(welcome_[2]);
    connect(search, &QAbstractButton::clicked, this, newSearch);
    connect(web, &QAbstractButton::clicked, this, [this] { OpenWebPage(product::kProductsPage); });
    connect(mail, &QAbstractButton::clicked, this, &TkvxFileDup::MailToFriend);
}

void TkvxFileDup::setupLanguages()
{
    auto& manager = notifier_.manager();
    const auto setup = lang::SetupLanguages(manager, std::filesystem::path(exeFolder_.toStdString()),
                                            store_.value(keys::LanguageID));
    if (setup.store) {
        store_.setValue(keys::LanguageID, static_cast<int>(*setup.store));
        store_.sync();
    }
    QComboBox* combo = optionsPage_->languageCombo();
    combo->clear();
    combo->addItems(lang::languageDisplayNames(manager));
    combo->setCurrentIndex(setup.listIndex);
    startLanguageError_ = setup.error;
}

void TkvxFileDup::OnLanguageChange()
{
    ShowHintText({});  // a hint in the language just left
    // Picture buttons are named for a screen reader by the texts that go with them.
    logo_->setAccessibleName(logo_->toolTip());
    for (std::size_t i = 0; i < 3; ++i)
        welcome_[i]->setAccessibleName(static_cast<QLabel*>(welcome_[3 + i])->text());
    // The hosted windows of the other parts follow the language switch by themselves.
    aboutAction_->setText(ReplaceText(aboutAction_->text(), QStringLiteral("$AppName"), fromView(product::kAppName),
                                      false));
    if (aboutBox_)
        aboutBox_->OnLanguageChange();
    placeControls();  // texts of another length
}

void TkvxFileDup::placeControls()
{
    const int w = width();
    const int h = height();
    const int navWidth = skin::kColumnWidth - 2 * kColumnMargin;
    for (int i = 0; i < 3; ++i)
        navButtons_[static_cast<std::size_t>(i)]->setGeometry(kColumnMargin, kNavTop + i * kNavStep, navWidth,
                                                              kNavHeight);
    const int hintTop = kNavTop + 3 * kNavStep + 10;
    navButtons_[3]->setGeometry(kColumnMargin, h - 124, navWidth, kNavHeight);
    hintLabel_->setGeometry(kColumnMargin, hintTop, navWidth, h - 132 - hintTop);
    aboutLink_->setGeometry(kColumnMargin, h - 58, navWidth, 36);

    // The content area follows the window's right and bottom edges.
    const QRect content(skin::kContentCard.x, skin::kContentCard.y,
                        w - skin::kContentCard.x - (skin::kDesignSize.width - skin::kContentCard.x -
                                                    skin::kContentCard.width),
                        h - skin::kContentCard.y - (skin::kDesignSize.height - skin::kContentCard.y -
                                                    skin::kContentCard.height));
    const QRect inner = content.adjusted(kPagePadding, kPagePadding, -kPagePadding, -kPagePadding);
    pageControl_->setGeometry(inner);
    optionsPage_->setGeometry(inner);
    optionsIIPage_->setGeometry(inner);

    // The Welcome page: three rows, each an image button with its title and caption.
    // The rows keep together in the middle of a large card.
    const int image = skin::kWelcomeImageSize.width;
    const int rowHeight = std::clamp((content.height() - 40) / 3, image, kWelcomeRowMax);
    const int blockTop = content.y() + (content.height() - 3 * rowHeight) / 2;
    const int blockLeft = content.x() + std::max(28, (content.width() - kWelcomeBlockMax) / 2);
    const int textLeft = blockLeft + image + 20;
    const int textWidth = std::min(content.right() - 24, blockLeft + kWelcomeBlockMax) - textLeft;
    for (int i = 0; i < 3; ++i) {
        const int top = blockTop + i * rowHeight + (rowHeight - image) / 2;
        welcome_[static_cast<std::size_t>(i)]->setGeometry(blockLeft, top, image, image);
        auto* title = welcome_[static_cast<std::size_t>(3 + i)];
        auto* text = welcome_[static_cast<std::size_t>(6 + i)];
        title->setGeometry(textLeft, top + 4, textWidth, title->heightForWidth(textWidth));
        text->setGeometry(textLeft, title->geometry().bottom() + 4, textWidth, text->heightForWidth(textWidth));
    }
    // The caption buttons and the handles stay on top of everything.
    for (QWidget* button : {static_cast<QWidget*>(frame_->MinimizeButton()),
                            static_cast<QWidget*>(frame_->MaximizeButton()),
                            static_cast<QWidget*>(frame_->CloseButton())})
        button->raise();
    for (int tag = 0; tag < chrome::kHandleCount; ++tag)
        frame_->Handle(tag)->raise();
}

void TkvxFileDup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void TkvxFileDup::mouseMoveEvent(QMouseEvent* event)
{
    // The page layers and the empty pages lie on the background: moving over them is
    // moving over the background.
    QWidget* under = childAt(event->position().toPoint());
    const bool background = !under || under == optionsPage_ || under == optionsIIPage_ || under == pageControl_ ||
                            std::find(pages_.begin(), pages_.end(), under) != pages_.end();
    if (background)
        ShowHintText({});
    QWidget::mouseMoveEvent(event);
}

bool TkvxFileDup::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && aboutBox_ && aboutBox_->isVisible())
        aboutBox_->raise();
    return QWidget::event(event);
}

void TkvxFileDup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!settingsLoaded_) {
        // The stored option values and the placement are restored when the window is first shown.
        settingsLoaded_ = true;
        options_.set(settings::readOptions(store_, options_.value()));
        if (const auto bounds = LoadNormalBounds(store_))
            frame_->SetBoundsOnScreen(*bounds);
    }
    if (firstActivation_)
        QTimer::singleShot(0, this, &TkvxFileDup::FirstActivation);
}

void TkvxFileDup::FirstActivation()
{
    if (!firstActivation_ || closeAllowed_ || WindingDown())
        return;
    firstActivation_ = false;
    frame_->LayoutFrame();
    setWindowTitle(fromView(product::kAppTitle));
    lastHintText_.clear();
    optionsPage_->firstActivation();
    optionsIIPage_->firstActivation();
    SetNavButtonDown(NavButton::None);

    const StoredWindowState stored = LoadWindowState(store_);
    if (stored.maximized) {
        frame_->SetBoundsOnScreen(stored.restoreBounds);  // the minimum size enlarges an empty rectangle
        ApplyMaximized(true);
    }
    KeepOnScreen();
    ShowPage(Page::Welcome);
    repaint();
    raise();
    activateWindow();
    chrome::FadeIn(this, kFadeInMs);

    screensaver_->setOptionEnabled(options_.value().disableScreensaver);
    CreateProgressWindow();
    stagedTick_ = 0;
    stagedTimer_.start();
    if (!startLanguageError_.isEmpty()) {
        // Over the window, once it is on screen.
        QTimer::singleShot(0, this, [this, error = std::exchange(startLanguageError_, {})] { warn_(error); });
    }
}

void TkvxFileDup::StagedStartTick()
{
    switch (stagedStartStep(stagedTick_)) {
    case StagedStep::CreateFolderPicker:
        CreateFolderPicker();
        break;
    case StagedStep::Wait:
        break;
    case StagedStep::ResetFolderSelection:
        if (folderPickerNeedsReset_ && hosted_.resetFolderSelection) {
            folderPickerNeedsReset_ = false;
            hosted_.resetFolderSelection();
        }
        break;
    case StagedStep::CreateUpdatePage:
        CreateUpdatePage();
        break;
    case StagedStep::Stop:
        stagedTimer_.stop();
        break;
    }
    ++stagedTick_;
}

QWidget* TkvxFileDup::PageWidget(Page page) const
{
    switch (page) {
    case Page::Folders:
        return pages_[0];
    case Page::Processing:
        return pages_[1];
    case Page::Results:
        return pages_[2];
    case Page::WebUpdate:
        return pages_[3];
    default:
        return nullptr;
    }
}

QPushButton* TkvxFileDup::NavButtonWidget(NavButton button) const
{
    return button == NavButton::None ? nullptr : navButtons_[static_cast<std::size_t>(button) - 1];
}

void TkvxFileDup::ShowPage(Page page)
{
    const PageVisibility visible = pageVisibility(page);
    for (QWidget* control : welcome_)
        control->setVisible(visible.welcome);
    optionsPage_->setVisible(visible.options);
    optionsIIPage_->setVisible(visible.optionsII);
    pageControl_->setVisible(visible.pageControl);

    if (page == Page::Results || page == Page::Processing)
        SetNavButtonDown(NavButton::ViewResults);
    if (page == Page::OptionsII)
        CreateResultsWindow();
    page_ = page;
    if (QWidget* widget = PageWidget(page))
        pageControl_->setCurrentWidget(widget);
    QApplication::processEvents();
}

void TkvxFileDup::SetNavButtonDown(NavButton button)
{
    navDown_ = button;
    for (std::size_t i = 0; i < navButtons_.size(); ++i) {
        QPushButton* nav = navButtons_[i];
        nav->setProperty("down", static_cast<std::size_t>(button) == i + 1);
        nav->style()->unpolish(nav);
        nav->style()->polish(nav);
    }
}

void TkvxFileDup::ShowResults()
{
    ShowPage(Page::Results);
}

void TkvxFileDup::ShowHintText(const QString& text)
{
    if (text == lastHintText_)
        return;
    lastHintText_ = text;
    hintLabel_->setText(hintParagraph(text));
}

void TkvxFileDup::NewSearch(bool shiftDown)
{
    const NewSearchPlan plan = newSearchPlan(shiftDown, state_.Working, state_.Status);
    if (plan.askToStopScan) {
        QApplication::processEvents();
        const QString caption = lang::qLangConstFmt("CONST_AbbortSearch", {std::string(product::kAppName)});
        const QString text = lang::qLangConst("CONST_SearchWIP") + QLatin1Char('\n') +
                             lang::qLangConst("CONST_AbbortSearchConfirm");
        if (ask_(text, caption) != QMessageBox::Yes)
            return;
        StopSearch();
    }
    CreateFolderPicker();
    SetNavButtonDown(NavButton::NewSearch);
    ShowPage(Page::Folders);
    if (plan.resetSelection && hosted_.resetFolderSelection) {
        folderPickerNeedsReset_ = false;
        hosted_.resetFolderSelection();
    }
}

void TkvxFileDup::SettingsClick()
{
    SetNavButtonDown(NavButton::Settings);
    ShowPage(Page::Options);
}

void TkvxFileDup::SmartUpdateClick()
{
    CreateUpdatePage();
    SetNavButtonDown(NavButton::SmartUpdate);
    ShowPage(Page::WebUpdate);
}

void TkvxFileDup::ViewResultsClick()
{
    const bool finished = hosted_.searchFinished && hosted_.searchFinished();
    if (viewResultsTarget(finished, page_ == Page::Processing) == Page::Results)
        ShowResults();
    else
        ShowPage(Page::Processing);
}

void TkvxFileDup::LogoClick()
{
    ShowPage(Page::Welcome);
    SetNavButtonDown(NavButton::None);
}

QWidget* TkvxFileDup::host(const std::function<QWidget*(QWidget*)>& make, Page page)
{
    QWidget* pageWidget = PageWidget(page);
    QWidget* window = make(pageWidget);
    window->setWindowFlags(Qt::Widget);
    window->setGeometry(pageWidget->rect());
    auto* layout = pageWidget->layout();
    if (!layout) {
        layout = new QStackedLayout(pageWidget);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(window);
    window->show();
    return window;
}

void TkvxFileDup::CreateFolderPicker()
{
    if (folderPickerCreated_ || !hosted_.folderPicker)
        return;
    folderPickerCreated_ = true;
    folderPickerNeedsReset_ = true;
    folderPicker_ = host(hosted_.folderPicker, Page::Folders);
}

void TkvxFileDup::CreateProgressWindow()
{
    if (progressWindowCreated_ || !hosted_.progressWindow)
        return;
    progressWindowCreated_ = true;
    host(hosted_.progressWindow, Page::Processing);
}

void TkvxFileDup::CreateResultsWindow()
{
    // The protected folders are listed with the results window; while it is missing,
    // with the first visit of Options II, so that the list is never shown empty.
    if (!protectedFoldersLoaded_) {
        protectedFoldersLoaded_ = true;
        optionsIIPage_->loadProtectedFolders();
    }
    if (resultsWindowCreated_ || !hosted_.resultsWindow)
        return;
    resultsWindowCreated_ = true;
    host(hosted_.resultsWindow, Page::Results);
}

void TkvxFileDup::CreateUpdatePage()
{
    if (updatePageCreated_ || !hosted_.updatePage)
        return;
    updatePageCreated_ = true;
    host(hosted_.updatePage, Page::WebUpdate);
}

bool TkvxFileDup::Maximized() const
{
    return frame_->Maximized();
}

void TkvxFileDup::ApplyMaximized(bool maximized)
{
    frame_->ApplyMaximized(maximized);
}

void TkvxFileDup::KeepOnScreen()
{
    frame_->KeepOnScreen();
}

void TkvxFileDup::ShowAbout()
{
    const bool created = aboutBox_;
    about::TkvxAboutForm::Show(kAboutFadeMs, aboutBox_, this, notifier_);
    if (created)
        return;
    connect(aboutBox_, &about::TkvxAboutForm::HelpRequested, this, &TkvxFileDup::OpenQuickStartGuide);
    connect(aboutBox_, &about::TkvxAboutForm::TellAFriendRequested, this, &TkvxFileDup::MailToFriend);
    aboutBox_->AdvGlowButton_TellAFriend->setEnabled(static_cast<bool>(hosted_.mailToFriend));
}

void TkvxFileDup::MailToFriend()
{
    if (hosted_.mailToFriend)
        hosted_.mailToFriend();
}

void TkvxFileDup::OpenQuickStartGuide()
{
    OpenHelpFile(fromView(product::kHelpFile));
}

void TkvxFileDup::OpenWebPage(std::string_view page)
{
    ShellOpen(fromView(product::kWebSite) + fromView(page));
}

void TkvxFileDup::StopSearch()
{
    if (hosted_.stopSearch) {
        hosted_.stopSearch();
        return;
    }
    // Without the search control, the stop request goes to the engine directly.
    state_.Pause = false;
    state_.CancelProcess = true;
}

void TkvxFileDup::closeEvent(QCloseEvent* event)
{
    if (closeAllowed_) {
        SaveSettingsAndWindowState();
        event->accept();
        emit Closed();
        return;
    }
    event->ignore();
    if (WindingDown())
        return;
    const TProjectStatus status = state_.Status;
    const CloseAnswer answer = closeRequest(state_.Working, status);
    if (answer == CloseAnswer::AskFirst) {
        QApplication::processEvents();
        const QString caption = lang::qLangConstFmt("CONST_Exit_APP", {std::string(product::kAppName)});
        const QString text = lang::qLangConst("CONST_SearchWIP") + QLatin1Char('\n') +
                             lang::qLangConst("CONST_ReallyExit");
        if (ask_(text, caption) != QMessageBox::Yes)
            return;
    }
    if (answer != CloseAnswer::Allow) {
        const WindDown steps = windDown(status);
        if (steps.stopScan)
            StopSearch();
        if (steps.cancelProcess)
            state_.CancelProcess = true;
        closeTimer_.start();
        hide();
        return;
    }
    closeAllowed_ = true;
    SaveSettingsAndWindowState();
    event->accept();
    emit Closed();
}

void TkvxFileDup::CloseTimerTick()
{
    const CloseTick tick = closeTimerTick(state_.Working, state_.ThreadWorking, state_.Status, state_.CancelProcess);
    if (tick.stopScan)
        StopSearch();
    if (!tick.closeNow) {
        hide();
        return;
    }
    closeTimer_.stop();
    closeAllowed_ = true;
    close();
}

void TkvxFileDup::SaveSettingsAndWindowState()
{
    settings::writeOptions(options_.value(), store_);
    SaveWindowPlacement(store_, frame_->Maximized() ? frame_->RestoreBounds() : normalGeometry(), isMinimized(),
                        logicalDpiY());
    SaveWindowState(store_, {frame_->Maximized(), frame_->RestoreBounds()});
    store_.sync();
    if (aboutBox_)
        aboutBox_->close();
}

}  // namespace zendrik::mainwindow
