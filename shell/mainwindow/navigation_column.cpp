/*
 * Builds the column's controls and menu once, then turns clicks into signals or, for the help and
 * web items, opens the place directly. The button table, the button array and NavButton share one
 * order, with NavButton one ahead because None is 0. Texts start in English and are handed to the
 * language controller under running numbers; once it has written new ones, OnLanguageChange must
 * run to fill in the product's name. Positions are worked out again on every resize.
 */
#include "shell/mainwindow/navigation_column.h"

#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_controller.h"
#include "base/product/product_info.h"
#include "shell/mainwindow/product_links.h"
#include "shell/mainwindow/shell_helpers.h"
#include "shell/chrome/skin.h"
#include "shell/chrome/skin_layout.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace zendrik::mainwindow {

namespace skin = chrome::skin;

namespace {

constexpr int kMargin = 14;
constexpr int kNavTop = skin::kHeaderHeight + 20;
constexpr int kNavHeight = 36;
// From top to top: buttons 36 high leave a gap of 8.
constexpr int kNavStep = 44;

// The selectors match the object names and the "nav" and "down" properties set in this code.
// Renaming one on either side loses the style without any error.
const char* const kStyle = R"(
QPushButton#LogoButton { border: none; background: transparent; }
QPushButton#LogoButton:focus { border: 1px dotted #1d4ed8; }
QPushButton[nav="true"] { text-align: left; padding: 0 12px; border: 1px solid transparent;
    border-radius: 8px; background: transparent; color: #1e293b; font-size: 13px; font-weight: 600; }
QPushButton[nav="true"]:hover { background: #ffffff; border-color: #d6dee9; }
QPushButton[nav="true"][down="true"] { color: #ffffff; border-color: #1d4ed8;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0f766e, stop:1 #2563eb); }
QPushButton[nav="true"]:disabled { color: #94a3b8; }
QLabel#HintLabel { color: #475569; font-size: 12px; }
QToolButton#AboutLink { border: none; background: transparent; color: #1d4ed8; font-size: 12px; font-weight: 600; }
QToolButton#AboutLink:hover { color: #0f766e; text-decoration: underline; }
)";

struct ButtonText {
    const char* name;
    const char* text;
    const char* hint;
};
// Kept in the order of NavButton without None, since clicks and lookups go by index. The ampersand
// marks the access key.
constexpr std::array<ButtonText, 4> kButtons{{
    {"NewSearchButton", "&New Search", "Start <B>New Search</B>. Find Duplicate Files"},
    {"SettingsButton", "&Settings", "Customize Application <B>Settings</B>"},
    {"SmartUpdateButton", "Smart &Update", "Check for <B>Updates</B>"},
    {"ViewResultsButton", "View &Results", "Review Search <B>Results</B>"},
}};

QPushButton* navButton(QWidget* parent, const ButtonText& text)
{
    auto* button = new QPushButton(QString::fromLatin1(text.text), parent);
    button->setObjectName(QLatin1String(text.name));
    button->setProperty("nav", true);
    button->setProperty("down", false);
    button->setCursor(Qt::PointingHandCursor);
    // Reached with the Tab key, but a mouse click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    options::setHint(button, QString::fromLatin1(text.hint));
    return button;
}

}  // namespace

NavigationColumn::NavigationColumn(QWidget* parent)
    : QWidget(parent),
      logo_(new QPushButton(this)),
      buttons_{navButton(this, kButtons[0]), navButton(this, kButtons[1]), navButton(this, kButtons[2]),
               navButton(this, kButtons[3])},
      hintLabel_(new QLabel(this)),
      aboutLink_(new QToolButton(this))
{
    setObjectName(QStringLiteral("NavigationColumn"));
    setStyleSheet(QLatin1String(kStyle));
    // Moves over the column between its controls are moves over the window's background.
    setMouseTracking(true);

    logo_->setObjectName(QStringLiteral("LogoButton"));
    logo_->setIcon(chrome::skinPixmap(QStringLiteral("logo")));
    // Without its own size the picture would be scaled down to the style's default icon size.
    logo_->setIconSize(chrome::skinPixmap(QStringLiteral("logo")).size());
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->setFocusPolicy(Qt::TabFocus);
    logo_->setGeometry(skin::kLogoArea.x, skin::kLogoArea.y, skin::kLogoArea.width, skin::kLogoArea.height);
    options::setHint(logo_, QStringLiteral("Back to Main Page"));
    logo_->setToolTip(QStringLiteral("Back to Main Page"));
    buttons_[3]->hide();  // until the first search starts

    hintLabel_->setObjectName(QStringLiteral("HintLabel"));
    // Set outright because the hints carry bold markup; nothing is left to Qt's guess at the
    // format.
    hintLabel_->setTextFormat(Qt::RichText);
    hintLabel_->setWordWrap(true);
    hintLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hintLabel_->hide();  // until there is a hint

    aboutLink_->setObjectName(QStringLiteral("AboutLink"));
    // The doubled ampersand shows as a single one instead of marking an access key.
    aboutLink_->setText(QStringLiteral("About && Help"));
    aboutLink_->setIcon(chrome::skinPixmap(QStringLiteral("help_icon")));
    aboutLink_->setIconSize(chrome::skinPixmap(QStringLiteral("help_icon")).size());
    aboutLink_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    aboutLink_->setCursor(Qt::PointingHandCursor);
    options::setHint(aboutLink_, QStringLiteral("About this Application"));
    buildHelpMenu();

    // Index 0 sends NavButton value 1, NewSearch, and index 3 sends value 4, ViewResults. The
    // signal sent is the column's own, not the button's.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit clicked(NavButton(i + 1)); });
    connect(logo_, &QPushButton::clicked, this, &NavigationColumn::logoClicked);
    // The menu opens on the press, and popup() returns at once. The open menu then takes the
    // mouse, so the link may not see the release; raising it by hand keeps it from staying drawn
    // as pressed.
    connect(aboutLink_, &QToolButton::pressed, this, [this] {
        helpMenu_->popup(QCursor::pos());
        aboutLink_->setDown(false);
    });
}

void NavigationColumn::buildHelpMenu()
{
    helpMenu_ = new QMenu(this);
    helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
    // The object name stays the same in every language, so an item can be found by it whatever its
    // text.
    const auto item = [this](const char* name, const char* text) {
        auto* action = helpMenu_->addAction(QString::fromLatin1(text));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(item("QuickStartItem", "Quick Start Guide - Help"), &QAction::triggered, this, &OpenQuickStartGuide);
    helpMenu_->addSeparator();
    connect(item("WebSiteItem", "Quorval Web Site"), &QAction::triggered, this, [] { OpenWebPage({}); });
    connect(item("ContactItem", "Contact Support"), &QAction::triggered, this,
            [] { OpenWebPage(product::kContactPage); });
    connect(item("FeedbackItem", "Submit Feedback"), &QAction::triggered, this,
            [] { OpenWebPage(product::kContactPage); });
    mailAction_ = item("MailItem", "Mail to a Friend");
    connect(mailAction_, &QAction::triggered, this, &NavigationColumn::mailRequested);
    helpMenu_->addSeparator();
    // The placeholder stands in the text until OnLanguageChange replaces it.
    aboutAction_ = item("AboutItem", "About $AppName");
    connect(aboutAction_, &QAction::triggered, this, &NavigationColumn::aboutRequested);
}

QPushButton* NavigationColumn::button(NavButton which) const
{
    // The inverse of the click mapping: ViewResults is 4 and gives index 3, while None would give
    // an index out of range and is caught first.
    return which == NavButton::None ? nullptr : buttons_[static_cast<std::size_t>(which) - 1];
}

void NavigationColumn::setDown(NavButton which)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        QPushButton* nav = buttons_[i];
        // None is 0 and i + 1 starts at 1, so None matches no button and releases them all.
        nav->setProperty("down", static_cast<std::size_t>(which) == i + 1);
        // Qt does not apply property selectors again when a property changes; without this pair
        // the button would keep its old look.
        nav->style()->unpolish(nav);
        nav->style()->polish(nav);
    }
}

// Emptiness is judged by the readable text, not by the markup: a centred paragraph with nothing in
// it is not an empty string, yet it hides the label.
void NavigationColumn::setHintText(const QString& html)
{
    hintLabel_->setText(html);
    // Nothing to read while there is no hint.
    hintLabel_->setVisible(!QTextDocumentFragment::fromHtml(html).toPlainText().trimmed().isEmpty());
}

void NavigationColumn::setMailEnabled(bool enabled)
{
    mailAction_->setEnabled(enabled);
}

// The numbers follow the order of the calls, so moving or inserting one shifts all that come
// after. From number 0, the four buttons take 1 to 8, text before hint, the link 9 and 10, and the
// logo 11 and 12; number is left at the last one used.
void NavigationColumn::registerTexts(lang::LanguageController& controller, int& number)
{
    for (QPushButton* button : buttons_) {
        controller.addProperty(++number, button, "text");
        controller.addProperty(++number, button, options::kHintProperty);
    }
    controller.addProperty(++number, aboutLink_, "text");
    controller.addProperty(++number, aboutLink_, options::kHintProperty);
    controller.addProperty(++number, logo_, options::kHintProperty);
    controller.addProperty(++number, logo_, "toolTip");
}

void NavigationColumn::registerMenuTexts(lang::LanguageController& controller, int& number)
{
    // Separators take no number, so the six items are numbered without gaps in menu order.
    for (QAction* action : helpMenu_->actions()) {
        if (!action->isSeparator())
            controller.addProperty(++number, action, "text");
    }
}

void NavigationColumn::watchHints(options::HintSource& hints)
{
    for (QWidget* control : {static_cast<QWidget*>(logo_), static_cast<QWidget*>(aboutLink_)})
        hints.watch(control, true);
    for (QPushButton* button : buttons_)
        hints.watch(button, true);
}

void NavigationColumn::OnLanguageChange()
{
    // The logo is a picture: a screen reader says its tooltip.
    logo_->setAccessibleName(logo_->toolTip());
    // Runs after the controller has written the texts, or the placeholder would come back into
    // view. A text without the placeholder is left as it is, so a repeated call does no harm.
    aboutAction_->setText(
        ReplaceText(aboutAction_->text(), QStringLiteral("$AppName"), productText(product::kAppName), false));
    placeControls();
}

void NavigationColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// The first three buttons hang from the top; View Results and the link are measured from the
// bottom, and the hint area takes the space between. At a height of 600, View Results spans 476 to
// 512, the hint ends at 468, 8 above it, and the link starts at 542. Hidden controls are placed
// too, so showing one later needs no new layout.
void NavigationColumn::placeControls()
{
    const int h = height();
    const int width = skin::kColumnWidth - 2 * kMargin;
    for (int i = 0; i < 3; ++i)
        buttons_[static_cast<std::size_t>(i)]->setGeometry(kMargin, kNavTop + i * kNavStep, width, kNavHeight);
    const int hintTop = kNavTop + 3 * kNavStep + 10;
    buttons_[3]->setGeometry(kMargin, h - 124, width, kNavHeight);
    hintLabel_->setGeometry(kMargin, hintTop, width, h - 132 - hintTop);
    aboutLink_->setGeometry(kMargin, h - 58, width, 36);
}

}  // namespace zendrik::mainwindow
