/*
 * Builds three rows of picture button, title and caption, and places them by hand, without a Qt
 * layout. The constructor creates the widgets and passes each button's click on as a signal of the
 * page, so what a click leads to is decided by whoever connects to it. Text registration, hint
 * watching and the accessible names walk through rows(), which fixes one order: search, web, mail.
 * placeRows computes the geometry and runs on resize and after a language change, because the
 * height of a wrapped label depends on both its width and its text.
 */
#include "shell/mainwindow/welcome_page.h"

#include "base/widgets/hint_source.h"
#include "base/lang/qt/language_controller.h"
#include "shell/chrome/skin_button.h"
#include "shell/chrome/skin_layout.h"

#include <QLabel>

#include <algorithm>

namespace zendrik::mainwindow {

namespace skin = chrome::skin;

namespace {

// Upper limits for the height of a row and the width of the block. On a large page they keep the
// rows together in the middle instead of spreading them out.
constexpr int kRowMax = 124;
constexpr int kBlockMax = 520;

const char* const kStyle = R"(
QLabel[welcomeTitle="true"] { color: #1e293b; font-size: 15px; font-weight: 700; }
QLabel[welcomeText="true"] { color: #64748b; font-size: 12px; }
QLabel[welcomeTitle="true"]:disabled, QLabel[welcomeText="true"]:disabled { color: #b6c2d1; }
)";

QLabel* label(QWidget* parent, const char* name, const char* text, const char* kind)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QLatin1String(name));
    // The style sheet selects on this property: a bool property set to true matches
    // [welcomeTitle="true"] or [welcomeText="true"]. The kind passed in must be one of those two
    // names, or the label gets neither rule.
    label->setProperty(kind, true);
    label->setWordWrap(true);
    return label;
}

// In the two array arguments the object name comes first and the shown text second.
WelcomePage::Row row(QWidget* parent, const char* image, const char* name, const QString& hint,
                     std::array<const char*, 2> title, std::array<const char*, 2> caption)
{
    auto* button = new chrome::SkinButton(QString::fromLatin1(image), parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    options::setHint(button, hint);
    return {button, label(parent, title[0], title[1], "welcomeTitle"),
            label(parent, caption[0], caption[1], "welcomeText")};
}

}  // namespace

WelcomePage::WelcomePage(const QString& searchHint, QWidget* parent)
    : QWidget(parent),
      search_(row(this, "welcome_search", "WelcomeSearchButton", searchHint,
                  {"WelcomeSearchTitle", "Start a New Search"},
                  {"WelcomeSearchText", "Find and Remove Duplicates from your Hard Drive(s)"})),
      web_(row(this, "welcome_web", "WelcomeWebButton", QStringLiteral("Visit the Quorval Website."),
               {"WelcomeWebTitle", "Visit the Quorval Website"},
               {"WelcomeWebText", "to learn more about other products and releases."})),
      mail_(row(
          this, "welcome_mail", "WelcomeMailButton", QStringLiteral("Recommend Zendrik to a friend."),
          {"WelcomeMailTitle", "Email Zendrik to A Friend!"},
          {"WelcomeMailText", "Want to tell someone about this Software? Click here to recommend us to a friend. "}))
{
    setObjectName(QStringLiteral("WelcomePage"));
    setStyleSheet(QLatin1String(kStyle));
    // Moves over the page between its rows are moves over the window's background.
    setMouseTracking(true);
    connect(search_.button, &QAbstractButton::clicked, this, &WelcomePage::newSearchRequested);
    connect(web_.button, &QAbstractButton::clicked, this, &WelcomePage::webSiteRequested);
    connect(mail_.button, &QAbstractButton::clicked, this, &WelcomePage::mailRequested);
}

void WelcomePage::setMailEnabled(bool enabled)
{
    // A row is a plain struct without a widget of its own, so its three parts are switched one by
    // one. The :disabled rule of the style sheet then draws both labels paler.
    for (QWidget* control : {static_cast<QWidget*>(mail_.button), static_cast<QWidget*>(mail_.title),
                             static_cast<QWidget*>(mail_.caption)})
        control->setEnabled(enabled);
}

void WelcomePage::registerTexts(lang::LanguageController& controller, int& number)
{
    // The number is raised before use: a caller passing 10 gets hints 11 to 13, titles 14 to 16,
    // captions 17 to 19, and 19 back in number. Reordering these loops or rows() would tie the
    // existing numbers to other texts.
    for (const Row* row : rows())
        controller.addProperty(++number, row->button, options::kHintProperty);
    for (const Row* row : rows())
        controller.addProperty(++number, row->title, "text");
    for (const Row* row : rows())
        controller.addProperty(++number, row->caption, "text");
}

void WelcomePage::watchHints(options::HintSource& hints)
{
    for (const Row* row : rows())
        hints.watch(row->button, true);
}

void WelcomePage::OnLanguageChange()
{
    // Picture buttons are named for a screen reader by the titles that go with them.
    for (const Row* row : rows())
        row->button->setAccessibleName(row->title->text());
    // A new text can wrap onto more or fewer lines although the page keeps its size, so no resize
    // event would correct the label heights.
    placeRows();
}

void WelcomePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRows();
}

void WelcomePage::placeRows()
{
    const int image = skin::kWelcomeImageSize.width;
    // A page 400 high gives (400 - 40) / 3 = 120 for a row; one 700 high gives 220, which is cut
    // to 124. The picture's size is the lower limit, so the buttons do not overlap on a low page.
    // std::clamp needs that size to be no larger than kRowMax.
    const int rowHeight = std::clamp((height() - 40) / 3, image, kRowMax);
    const int blockTop = (height() - 3 * rowHeight) / 2;
    // A page 800 wide puts the block at (800 - 520) / 2 = 140; one 500 wide would give -10 and
    // gets the margin of 28 instead.
    const int blockLeft = std::max(28, (width() - kBlockMax) / 2);
    const int textLeft = blockLeft + image + 20;
    // The text ends at the block's right edge or 25 short of the page's width, whichever comes
    // first: for a width of 800 that is min(775, 660) = 660.
    const int textWidth = std::min(width() - 1 - 24, blockLeft + kBlockMax) - textLeft;
    int top = blockTop + (rowHeight - image) / 2;
    for (const Row* row : rows()) {
        row->button->setGeometry(blockLeft, top, image, image);
        row->title->setGeometry(textLeft, top + 4, textWidth, row->title->heightForWidth(textWidth));
        // QRect::bottom() is the last pixel row inside the title, so adding 4 leaves three free
        // rows between the title and the caption.
        row->caption->setGeometry(textLeft, row->title->geometry().bottom() + 4, textWidth,
                                  row->caption->heightForWidth(textWidth));
        top += rowHeight;
    }
}

}  // namespace zendrik::mainwindow
