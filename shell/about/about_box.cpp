#include "shell/about/about_box.h"

#include "shell/about/about_texts.h"
#include "base/widgets/fade.h"
#include "base/lang/qt/language_controller.h"
#include "base/product/product_info.h"
#include "shell/chrome/skin.h"
#include "shell/chrome/skin_layout.h"
#include "shell/chrome/skinned_frame.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace zendrik::about {
namespace {

using chrome::skin::kAboutFooterHeight;
using chrome::skin::kAboutHeaderHeight;
using chrome::skin::kAboutSize;

constexpr int kFadeOutMs = 250;
constexpr int kMargin = 24;

// The length is passed along because a string_view need not end in a null byte.
QString fromView(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The selectors match the object names given to label() and button(), so a control renamed there
// loses its own colours without an error.
const char* const kStyle = R"(
QLabel { background: transparent; color: #1e293b; }
QLabel#Label1 { color: #475569; }
QLabel#Label3 { color: #64748b; }
QLabel#Label4, QLabel#Label6 { color: #475569; }
QLabel#Label5, QLabel#Label7 { color: #2563eb; }
QLabel#Label5:hover, QLabel#Label7:hover { color: #1d4ed8; text-decoration: underline; }
QPushButton { background: #ffffff; border: 1px solid #cbd5e1; border-radius: 6px;
              padding: 5px 12px; color: #1e293b; }
QPushButton:hover { border-color: #3b82f6; background: #f5f9ff; }
QPushButton:pressed { background: #e2e8f0; }
QPushButton#AdvGlowButton1 { color: #ffffff; border: 1px solid #1d4ed8;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b82f6, stop:1 #2563eb); }
QPushButton#AdvGlowButton1:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #60a5fa, stop:1 #3b82f6); }
QPushButton#AdvGlowButton1:pressed { background: #1d4ed8; }
QPushButton:disabled { color: #94a3b8; background: #f1f5f9; border-color: #e2e8f0; }
)";

// The size is in pixels, to fit the fixed pixel positions that buildControls uses; a size in
// points would vary with the screen resolution.
QLabel* label(QWidget* parent, const char* name, int pixelSize, bool bold = false)
{
    auto* result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    QFont font = result->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    result->setFont(font);
    return result;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

void openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);  // the desktop's handler reports a failure itself
}

}  // namespace

AboutBox::AboutBox(QWidget* mainWindow, lang::LanguageNotifier& notifier)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint),
      frame_(new chrome::SkinnedFrame(this, chrome::aboutBoxSkin(),
                                      {.resizable = false, .captionButtons = false, .maximizable = false}))
{
    setObjectName(QStringLiteral("kvxAboutForm"));
    setStyleSheet(QLatin1String(kStyle));
    if (mainWindow)
        setPalette(mainWindow->palette());
    buildControls();
    registerTexts(notifier);
    // After the controller's own connection, so the registered texts are in place first.
    connect(&notifier, &lang::LanguageNotifier::languageChanged, this, &AboutBox::OnLanguageChange);
    OnLanguageChange();
}

void AboutBox::buildControls()
{
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setAccessibleName(fromView(product::kAppTitle));
    logo->setPixmap(chrome::skinPixmap(QStringLiteral("logo")));
    logo->move(22, (kAboutHeaderHeight - logo->pixmap().height()) / 2);
    logo->adjustSize();

    titleLabel_ = label(this, "Label2", 18, true);
    titleLabel_->setText(QStringLiteral("$APPNAME"));
    titleLabel_->move(kMargin, kAboutHeaderHeight + 16);
    versionLabel_ = label(this, "Label1", 12);
    versionLabel_->setText(QStringLiteral("$VERSION"));
    versionLabel_->move(kMargin, kAboutHeaderHeight + 44);
    rightsLabel_ = label(this, "Label3", 11);
    rightsLabel_->setText(QStringLiteral("$COPY"));
    rightsLabel_->move(kMargin, kAboutHeaderHeight + 64);

    makerLogo_ = new QLabel(this);
    makerLogo_->setObjectName(QStringLiteral("Image2"));
    makerLogo_->setPixmap(chrome::skinPixmap(QStringLiteral("maker_logo")));
    makerLogo_->adjustSize();
    makerLogo_->move(kAboutSize.width - kMargin - makerLogo_->width(), kAboutHeaderHeight + 14);
    makerLogo_->setCursor(Qt::PointingHandCursor);
    makerLogo_->setAccessibleName(WithoutScheme(fromView(product::kWebSite)));  // it opens the web site

    auto* addresses = new QWidget(this);
    addresses->setGeometry(kMargin, kAboutHeaderHeight + 94, kAboutSize.width - 2 * kMargin, 48);
    auto* grid = new QGridLayout(addresses);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    homepageCaption_ = label(addresses, "Label4", 12);
    homepageCaption_->setText(QStringLiteral("Homepage:"));
    webAddress_ = label(addresses, "Label5", 12);
    webAddress_->setText(WithoutScheme(fromView(product::kWebSite)));
    mailCaption_ = label(addresses, "Label6", 12);
    mailCaption_->setText(QStringLiteral("Contact Email:"));
    mailAddress_ = label(addresses, "Label7", 12);
    mailAddress_->setText(fromView(product::kSupportMail));
    grid->addWidget(homepageCaption_, 0, 0);
    grid->addWidget(webAddress_, 0, 1);
    grid->addWidget(mailCaption_, 1, 0);
    grid->addWidget(mailAddress_, 1, 1);
    grid->setColumnStretch(1, 1);
    for (QLabel* link : {webAddress_, mailAddress_}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setAttribute(Qt::WA_Hover);
    }
    for (QLabel* clickable : {webAddress_, mailAddress_, makerLogo_})
        clickable->installEventFilter(this);

    auto* footer = new QWidget(this);
    footer->setGeometry(16, kAboutSize.height - kAboutFooterHeight + 12, kAboutSize.width - 32, 34);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    tellAFriendButton_ = button(footer, "AdvGlowButton_TellAFriend", QStringLiteral("Tell a Friend"));
    homepageButton_ = button(footer, "AdvGlowButton_WWW", QStringLiteral("Visit Homepage"));
    helpButton_ = button(footer, "AdvGlowButton_Help", QStringLiteral("Help"));
    closeButton_ = button(footer, "AdvGlowButton1", QStringLiteral("Close"));
    row->addWidget(tellAFriendButton_);
    row->addWidget(homepageButton_);
    row->addWidget(helpButton_);
    row->addStretch(1);
    row->addWidget(closeButton_);
    closeButton_->setDefault(true);
    connect(tellAFriendButton_, &QPushButton::clicked, this, &AboutBox::TellAFriendRequested);
    connect(homepageButton_, &QPushButton::clicked, this, &AboutBox::OpenWebSite);
    connect(helpButton_, &QPushButton::clicked, this, &AboutBox::HelpRequested);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    webMenu_ = new QMenu(this);
    webMenu_->setObjectName(QStringLiteral("PopupMenu_www"));
    webMenu_->addAction(QStringLiteral("Open in Browser"), this, &AboutBox::OpenWebSite);
    webMenu_->addAction(QStringLiteral("Copy"), this,
                        [] { QGuiApplication::clipboard()->setText(WebSiteUrl().toString()); });
    mailMenu_ = new QMenu(this);
    mailMenu_->setObjectName(QStringLiteral("PopupMenu_mail"));
    mailMenu_->addAction(QStringLiteral("Open Contact Form in Browser"), this, &AboutBox::OpenContactPage);
    mailMenu_->addAction(QStringLiteral("Create Mail in Default Mail Client"), this, &AboutBox::CreateMail);
    mailMenu_->addAction(QStringLiteral("Copy"), this,
                         [] { QGuiApplication::clipboard()->setText(fromView(product::kSupportMail)); });
}

void AboutBox::registerTexts(lang::LanguageNotifier& notifier)
{
    texts_ = new lang::LanguageController(this, QStringLiteral("kvxAboutForm"), {}, notifier);
    int number = 0;
    for (QObject* text : std::initializer_list<QObject*>{homepageCaption_, mailCaption_, tellAFriendButton_,
                                                         homepageButton_, helpButton_, closeButton_})
        texts_->addProperty(++number, text, "text");
    for (QMenu* menu : {webMenu_, mailMenu_}) {
        for (QAction* action : menu->actions())
            texts_->addProperty(++number, action, "text");
    }
}

void AboutBox::setTellAFriendEnabled(bool enabled)
{
    tellAFriendButton_->setEnabled(enabled);
}

AboutBox* AboutBox::Show(int fadeMs, QPointer<AboutBox>& form, QWidget* mainWindow, lang::LanguageNotifier& notifier)
{
    if (!form)
        form = new AboutBox(mainWindow, notifier);
    const QString title = fromView(product::kAppTitle);
    form->setWindowTitle(title);
    form->titleLabel_->setText(title);
    form->titleLabel_->adjustSize();
    form->versionLabel_->setText(VersionText());
    form->versionLabel_->adjustSize();
    if (!form->isVisible() || chrome::FadingOut(form)) {
        if (mainWindow)
            form->move(mainWindow->geometry().center() - form->rect().center());
        chrome::FadeIn(form, fadeMs);
    }
    form->raise();
    form->activateWindow();
    return form;
}

void AboutBox::OnLanguageChange()
{
    versionLabel_->setText(VersionText());
    versionLabel_->adjustSize();
    rightsLabel_->setText(RightsNotice());
    rightsLabel_->adjustSize();
    PullTitleInside();
}

void AboutBox::PullTitleInside()
{
    titleLabel_->adjustSize();
    titleLabel_->move(PulledInLeft(titleLabel_->x(), titleLabel_->width(), width()), titleLabel_->y());
}

void AboutBox::OpenWebSite()
{
    openUrl(WebSiteUrl());
}

void AboutBox::OpenContactPage()
{
    openUrl(ContactPageUrl());
}

void AboutBox::CreateMail()
{
    openUrl(MailtoUrl(fromView(product::kSupportMail), titleLabel_->text()));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    if (event->type() == QEvent::MouseButtonPress && mouse.button() == Qt::RightButton) {
        QMenu* menu = watched == webAddress_ ? webMenu_ : watched == mailAddress_ ? mailMenu_ : nullptr;
        if (menu)
            menu->popup(mouse.globalPosition().toPoint());
        return menu != nullptr;
    }
    if (event->type() == QEvent::MouseButtonRelease && mouse.button() == Qt::LeftButton &&
        static_cast<QWidget*>(watched)->rect().contains(mouse.position().toPoint())) {
        if (watched == mailAddress_)
            OpenContactPage();
        else
            OpenWebSite();
        return true;
    }
    return event->type() == QEvent::MouseButtonPress && mouse.button() == Qt::LeftButton;  // the click is ours
}

void AboutBox::showEvent(QShowEvent* event)
{
    // As the box comes up: the title stays inside, the notice is the current one.
    PullTitleInside();
    rightsLabel_->setText(RightsNotice());
    rightsLabel_->adjustSize();
    QWidget::showEvent(event);
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    if (windowOpacity() > 0 && isVisible()) {
        event->ignore();  // hidden by the fade; the box is kept for the next time
        chrome::FadeOut(this, kFadeOutMs);
        return;
    }
    QWidget::closeEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zendrik::about
