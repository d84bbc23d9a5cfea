#include "webupdate/qt/mail_friend.h"

#include "webupdate/async_url.h"
#include "base/lang/qt/language_controller.h"
#include "base/lang/language_manager.h"
#include "base/lang/qt/language_notifier.h"
#include "webupdate/mail_address.h"
#include "webupdate/qt/main_thread_call.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace zendrik::update {
namespace {

constexpr QSize kDialogSize(443, 343);
constexpr int kShareAgainTop = 175;
constexpr int kNoteLimit = 255;
// The script answers "1"; anything much longer is not its answer.
constexpr uint64_t kReplyLimit = 4 * 1024;
// How long the dialog's end waits for a mail under way before it stops it.
constexpr int kSendGraceMs = 1000;
const QString kAppPlaceholder = QStringLiteral("{$APP}");

template <typename W>
W* make(QWidget* parent, const char* name)
{
    // The parent owns the widget and deletes it, so the pointers kept in the dialog are never
    // freed by hand.
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, bool rich = false)
{
    auto* l = make<QLabel>(parent, name);
    l->setText(text);
    l->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QWidget* strip(QWidget* parent, const char* name, const char* colour)
{
    auto* w = make<QWidget>(parent, name);
    // A plain QWidget paints a style sheet background only with this attribute. The selector by
    // object name keeps the colour on the strip itself, while the labels inside take just the
    // white text.
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1 { background: %2; } QLabel { color: white; }")
                         .arg(QLatin1String(name), QLatin1String(colour)));
    return w;
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

}  // namespace

MailFriend::MailFriend(MailFriendSettings settings, lang::LanguageNotifier& notifier, QWidget* parent)
    : QDialog(parent),
      settings_(std::move(settings)),
      notifier_(notifier)
{
    setObjectName(QStringLiteral("MailFriend"));
    setWindowTitle(QStringLiteral("{$APP} - Mail To A Friend"));
    setFixedSize(kDialogSize);
    buildControls();
    registerTexts(notifier);
}

MailFriend::~MailFriend()
{
    closing_ = true;
    // A mail under way gets a moment to be sent; after that it is stopped, so
    // that the end of the program never waits long on the network.
    QTimer grace;
    grace.setSingleShot(true);
    grace.start(kSendGraceMs);  // also wakes the wait below when the moment is over
    while (pendingRequests_ > 0 && grace.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (running_)
        running_->Terminate();
    while (pendingRequests_ > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MailFriend::buildControls()
{
    errorStrip_ = strip(this, "PanelError", "#c62828");
    errorText_ = label(errorStrip_, "HTMLabelErrorMessage", {}, true);
    (new QHBoxLayout(errorStrip_))->addWidget(errorText_);
    successStrip_ = strip(this, "PanelSuccess", "#2e7d32");
    successText_ = label(successStrip_, "HTMLabelSuccess",
                         QStringLiteral("Message sent! <u><b><font color=\"#80FFFF\">Share again?</font></b></u>"),
                         true);
    successText_->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(successStrip_))->addWidget(successText_);
    for (QWidget* w : {static_cast<QWidget*>(successStrip_), static_cast<QWidget*>(successText_)})
        w->installEventFilter(this);
    errorStrip_->setGeometry(0, 0, kDialogSize.width(), 32);
    successStrip_->setGeometry(0, 0, kDialogSize.width(), 32);
    errorStrip_->hide();
    successStrip_->hide();

    mainPanel_ = make<QWidget>(this, "PanelMain");
    mainPanel_->setGeometry(0, 32, kDialogSize.width(), kDialogSize.height() - 32);
    title_ = label(mainPanel_, "LabelTitle", QStringLiteral("E-mail a Friend"));
    QFont big = title_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title_->setFont(big);
    subtitle_ = label(mainPanel_, "LabelSubTitle",
                      QStringLiteral("Want to tell someone about {$APP}? Fill in the information below and we'll "
                                     "e-mail the link along with your personal message. "));
    toCaption_ = label(mainPanel_, "HTMLabelMailTo", QStringLiteral("<B>* To:</B> (email address)"), true);
    toEdit_ = make<QLineEdit>(mainPanel_, "EditMailTo");
    fromCaption_ = label(mainPanel_, "HTMLabelMailFrom", QStringLiteral("<B>* From: </B>(email address)"), true);
    fromEdit_ = make<QLineEdit>(mainPanel_, "EditMailFrom");
    noteCaption_ = label(mainPanel_, "LabelNote", QStringLiteral("Personal message:"));
    noteEdit_ = make<QPlainTextEdit>(mainPanel_, "MemoNote");
    limitNote_ = label(mainPanel_, "LabelLimit", QStringLiteral("255 character limit"));
    toCaption_->setBuddy(toEdit_);
    fromCaption_->setBuddy(fromEdit_);
    noteCaption_->setBuddy(noteEdit_);
    toEdit_->setAccessibleName(QStringLiteral("To (email address)"));
    fromEdit_->setAccessibleName(QStringLiteral("From (email address)"));
    noteEdit_->setAccessibleName(QStringLiteral("Personal message"));
    connect(noteEdit_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = noteEdit_->toPlainText();
        if (text.size() > kNoteLimit) {
            noteEdit_->setPlainText(text.left(kNoteLimit));
            noteEdit_->moveCursor(QTextCursor::End);
        }
    });
    copyToSenderBox_ = make<QCheckBox>(mainPanel_, "CheckBoxCC");
    copyToSenderBox_->setText(QStringLiteral("Check this box to send yourself a copy of the e-mail."));
    copyToSenderBox_->setChecked(true);
    sendButton_ = make<QPushButton>(mainPanel_, "ButtonSendMail");
    sendButton_->setText(QStringLiteral("Send Email"));
    privacyNote_ = label(mainPanel_, "LabelPrivacy",
                         QStringLiteral("Privacy: We do not collect or retain any private information. "));
    requiredNote_ = label(mainPanel_, "LabelRequired", QStringLiteral("* Required information"));

    auto* grid = new QGridLayout(mainPanel_);
    grid->setContentsMargins(16, 4, 16, 8);
    grid->addWidget(title_, 0, 0, 1, 2);
    grid->addWidget(subtitle_, 1, 0, 1, 2);
    grid->addWidget(toCaption_, 2, 0);
    grid->addWidget(toEdit_, 2, 1);
    grid->addWidget(fromCaption_, 3, 0);
    grid->addWidget(fromEdit_, 3, 1);
    grid->addWidget(noteCaption_, 4, 0, Qt::AlignTop);
    grid->addWidget(noteEdit_, 4, 1);
    grid->addWidget(limitNote_, 5, 1);
    grid->addWidget(copyToSenderBox_, 6, 0, 1, 2);
    grid->addWidget(sendButton_, 7, 0, 1, 2, Qt::AlignHCenter);
    auto* notes = new QVBoxLayout;
    notes->addWidget(privacyNote_);
    notes->addWidget(requiredNote_);
    grid->addLayout(notes, 8, 0, 1, 2);

    shareAgainButton_ = make<QPushButton>(this, "ButtonShareAgain");
    shareAgainButton_->setText(QStringLiteral("Share Again"));
    shareAgainButton_->hide();
    cancelSendButton_ = make<QPushButton>(this, "ButtonCancelSend");
    cancelSendButton_->setText(QStringLiteral("Cancel"));
    cancelSendButton_->hide();
    sendingAnimation_ = make<QProgressBar>(this, "ImgLoadingPanel");
    sendingAnimation_->setRange(0, 0);
    sendingAnimation_->setAccessibleName(QStringLiteral("Sending"));
    sendingAnimation_->hide();

    // Hidden labels that carry the dialog's messages for the language files.
    fillOutText_ = label(this, "LCONST_ERROR_FillOut", QStringLiteral("Please enter a valid email address."));
    connectionFailedText_ = label(this, "LCONST_ERROR_Connection",
                                  QStringLiteral("Connection failed. Please try again later."));
    shareAgainText_ = label(this, "LCONST_ShareAgain", QStringLiteral("Share Again"));
    pleaseWaitText_ = label(this, "LCONST_PleaseWait", QStringLiteral("Please wait..."));
    for (QLabel* hidden : {fillOutText_, connectionFailedText_, shareAgainText_, pleaseWaitText_})
        hidden->hide();

    connect(sendButton_, &QPushButton::clicked, this, &MailFriend::SendMailClick);
    connect(shareAgainButton_, &QPushButton::clicked, this, &MailFriend::ShareAgainClick);
    connect(cancelSendButton_, &QPushButton::clicked, this, &MailFriend::CancelSendClick);
}

void MailFriend::registerTexts(lang::LanguageNotifier& notifier)
{
    texts_ = new lang::LanguageController(this, QStringLiteral("MailFriend"), {}, notifier);
    int number = 0;
    texts_->addProperty(++number, this, "windowTitle");
    for (QObject* text :
         std::initializer_list<QObject*>{title_, subtitle_, toCaption_, fromCaption_, noteCaption_, limitNote_,
                                         copyToSenderBox_, sendButton_, privacyNote_, requiredNote_, successText_,
                                         fillOutText_, connectionFailedText_, shareAgainText_, pleaseWaitText_})
        texts_->addProperty(++number, text, "text");
    for (QWidget* named : std::initializer_list<QWidget*>{toEdit_, fromEdit_, noteEdit_, sendingAnimation_})
        texts_->addProperty(++number, named, "accessibleName");
    texts_->addProperty(++number, cancelSendButton_, "text");
}

void MailFriend::Prepare()
{
    subtitle_->setText(subtitle_->text().replace(kAppPlaceholder, settings_.AppName, Qt::CaseInsensitive));
    setWindowTitle(windowTitle().replace(kAppPlaceholder, settings_.AppName, Qt::CaseInsensitive));
    shareAgainButton_->setText(shareAgainButton_->isEnabled() ? shareAgainText_->text() : pleaseWaitText_->text());
    shareAgainButton_->adjustSize();
    shareAgainButton_->move((width() - shareAgainButton_->width()) / 2, kShareAgainTop);
    sendingAnimation_->setGeometry((width() - 120) / 2, kShareAgainTop + shareAgainButton_->height() + 12, 120, 12);
    cancelSendButton_->adjustSize();
    cancelSendButton_->move((width() - cancelSendButton_->width()) / 2, sendingAnimation_->geometry().bottom() + 12);
}

void MailFriend::Open()
{
    Prepare();
    exec();
}

void MailFriend::markAddress(QLabel* label, bool valid)
{
    label->setStyleSheet(valid ? QString() : QStringLiteral("color: red;"));
}

void MailFriend::showError(const QString& text)
{
    successStrip_->hide();
    errorText_->setText(text.toHtmlEscaped());
    errorStrip_->show();
}

void MailFriend::SendMailClick()
{
    const bool toValid = IsValidMailAddress(utf8(toEdit_->text()));
    const bool fromValid = IsValidMailAddress(utf8(fromEdit_->text()));
    markAddress(toCaption_, toValid);
    markAddress(fromCaption_, fromValid);
    if (!toValid || !fromValid) {
        showError(fillOutText_->text());
        return;
    }
    // Built before the dialog waits: a request that cannot be made is a failure at once.
    std::string url;
    try {
        url = buildMailRequestUrl(utf8(settings_.WebSiteURL),
                                  {utf8(toEdit_->text()), utf8(fromEdit_->text()), utf8(noteEdit_->toPlainText()),
                                   static_cast<int>(notifier_.manager().currentLanguageId()), settings_.Version,
                                   settings_.System, copyToSenderBox_->isChecked()});
    } catch (const std::exception&) {
        showError(connectionFailedText_->text());
        return;
    }
    errorStrip_->hide();
    mainPanel_->hide();
    shareAgainButton_->setText(pleaseWaitText_->text());
    shareAgainButton_->setEnabled(false);
    shareAgainButton_->show();
    sendingAnimation_->show();
    cancelSendButton_->setEnabled(true);
    cancelSendButton_->show();
    sendButton_->setEnabled(false);

    auto* request = new AsyncUrl(-1);
    request->SetFreeOnTerminate(true);
    request->SetURL(url);
    request->SetContentDestination(cdString);
    request->SetBodyLimit(kReplyLimit);
    request->SetDeadline(settings_.RequestDeadline);
    request->SetOnRequestError([this](AsyncUrl&, const std::string&, bool) { Failure(); });
    request->SetOnRequestDone([this](AsyncUrl& sender, bool success) {
        running_ = nullptr;
        Reply(success, sender.ResponseText());
    });
    request->SetSynchronizer(mainThreadCall(this));
    ++pendingRequests_;
    cancelled_ = false;
    running_ = request;
    request->Start();
}

void MailFriend::CancelSendClick()
{
    // The dialog keeps waiting until the request has really ended.
    cancelled_ = true;
    if (running_)
        running_->Terminate();
    cancelSendButton_->setEnabled(false);
}

void MailFriend::requestEnded()
{
    sendButton_->setEnabled(true);
    shareAgainButton_->setText(shareAgainText_->text());
    shareAgainButton_->setEnabled(true);
    sendingAnimation_->hide();
    cancelSendButton_->hide();
}

void MailFriend::Reply(bool success, const std::string& responseText)
{
    --pendingRequests_;
    if (closing_)
        return;
    if (cancelled_) {
        requestEnded();
        ShareAgainClick();  // back to the input, as it was
        return;
    }
    if (success && QString::fromStdString(responseText).trimmed() == QLatin1String("1")) {
        errorStrip_->hide();
        successStrip_->show();
    } else {
        showError(connectionFailedText_->text());
    }
    requestEnded();
}

void MailFriend::Failure()
{
    if (closing_ || cancelled_)
        return;
    showError(connectionFailedText_->text());
    requestEnded();
    if (!isVisible())
        show();
}

void MailFriend::ShareAgainClick()
{
    mainPanel_->show();
    errorStrip_->hide();
    successStrip_->hide();
    shareAgainButton_->hide();
}

bool MailFriend::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        ShareAgainClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zendrik::update
