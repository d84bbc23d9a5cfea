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
    while (PendingRequests_ > 0 && grace.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Running_)
        Running_->Terminate();
    while (PendingRequests_ > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MailFriend::buildControls()
{
    PanelError = strip(this, "PanelError", "#c62828");
    HTMLabelErrorMessage = label(PanelError, "HTMLabelErrorMessage", {}, true);
    (new QHBoxLayout(PanelError))->addWidget(HTMLabelErrorMessage);
    PanelSuccess = strip(this, "PanelSuccess", "#2e7d32");
    HTMLabelSuccess = label(PanelSuccess, "HTMLabelSuccess",
                            QStringLiteral("Message sent! <u><b><font color=\"#80FFFF\">Share again?</font></b></u>"),
                            true);
    HTMLabelSuccess->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(PanelSuccess))->addWidget(HTMLabelSuccess);
    for (QWidget* w : {static_cast<QWidget*>(PanelSuccess), static_cast<QWidget*>(HTMLabelSuccess)})
        w->installEventFilter(this);
    PanelError->setGeometry(0, 0, kDialogSize.width(), 32);
    PanelSuccess->setGeometry(0, 0, kDialogSize.width(), 32);
    PanelError->hide();
    PanelSuccess->hide();

    PanelMain = make<QWidget>(this, "PanelMain");
    PanelMain->setGeometry(0, 32, kDialogSize.width(), kDialogSize.height() - 32);
    LabelTitle = label(PanelMain, "LabelTitle", QStringLiteral("E-mail a Friend"));
    QFont big = LabelTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    LabelTitle->setFont(big);
    LabelSubTitle = label(PanelMain, "LabelSubTitle",
                          QStringLiteral("Want to tell someone about {$APP}? Fill in the information below and we'll "
                                         "e-mail the link along with your personal message. "));
    HTMLabelMailTo = label(PanelMain, "HTMLabelMailTo", QStringLiteral("<B>* To:</B> (email address)"), true);
    EditMailTo = make<QLineEdit>(PanelMain, "EditMailTo");
    HTMLabelMailFrom = label(PanelMain, "HTMLabelMailFrom", QStringLiteral("<B>* From: </B>(email address)"), true);
    EditMailFrom = make<QLineEdit>(PanelMain, "EditMailFrom");
    LabelNote = label(PanelMain, "LabelNote", QStringLiteral("Personal message:"));
    MemoNote = make<QPlainTextEdit>(PanelMain, "MemoNote");
    LabelLimit = label(PanelMain, "LabelLimit", QStringLiteral("255 character limit"));
    HTMLabelMailTo->setBuddy(EditMailTo);
    HTMLabelMailFrom->setBuddy(EditMailFrom);
    LabelNote->setBuddy(MemoNote);
    EditMailTo->setAccessibleName(QStringLiteral("To (email address)"));
    EditMailFrom->setAccessibleName(QStringLiteral("From (email address)"));
    MemoNote->setAccessibleName(QStringLiteral("Personal message"));
    connect(MemoNote, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = MemoNote->toPlainText();
        if (text.size() > kNoteLimit) {
            MemoNote->setPlainText(text.left(kNoteLimit));
            MemoNote->moveCursor(QTextCursor::End);
        }
    });
    CheckBoxCC = make<QCheckBox>(PanelMain, "CheckBoxCC");
    CheckBoxCC->setText(QStringLiteral("Check this box to send yourself a copy of the e-mail."));
    CheckBoxCC->setChecked(true);
    ButtonSendMail = make<QPushButton>(PanelMain, "ButtonSendMail");
    ButtonSendMail->setText(QStringLiteral("Send Email"));
    LabelPrivacy = label(PanelMain, "LabelPrivacy",
                         QStringLiteral("Privacy: We do not collect or retain any private information. "));
    LabelRequired = label(PanelMain, "LabelRequired", QStringLiteral("* Required information"));

    auto* grid = new QGridLayout(PanelMain);
    grid->setContentsMargins(16, 4, 16, 8);
    grid->addWidget(LabelTitle, 0, 0, 1, 2);
    grid->addWidget(LabelSubTitle, 1, 0, 1, 2);
    grid->addWidget(HTMLabelMailTo, 2, 0);
    grid->addWidget(EditMailTo, 2, 1);
    grid->addWidget(HTMLabelMailFrom, 3, 0);
    grid->addWidget(EditMailFrom, 3, 1);
    grid->addWidget(LabelNote, 4, 0, Qt::AlignTop);
    grid->addWidget(MemoNote, 4, 1);
    grid->addWidget(LabelLimit, 5, 1);
    grid->addWidget(CheckBoxCC, 6, 0, 1, 2);
    grid->addWidget(ButtonSendMail, 7, 0, 1, 2, Qt::AlignHCenter);
    auto* notes = new QVBoxLayout;
    notes->addWidget(LabelPrivacy);
    notes->addWidget(LabelRequired);
    grid->addLayout(notes, 8, 0, 1, 2);

    ButtonShareAgain = make<QPushButton>(this, "ButtonShareAgain");
    ButtonShareAgain->setText(QStringLiteral("Share Again"));
    ButtonShareAgain->hide();
    ButtonCancelSend = make<QPushButton>(this, "ButtonCancelSend");
    ButtonCancelSend->setText(QStringLiteral("Cancel"));
    ButtonCancelSend->hide();
    ImgLoadingPanel = make<QProgressBar>(this, "ImgLoadingPanel");
    ImgLoadingPanel->setRange(0, 0);
    ImgLoadingPanel->setAccessibleName(QStringLiteral("Sending"));
    ImgLoadingPanel->hide();

    // Hidden labels that carry the dialog's messages for the language files.
    LCONST_ERROR_FillOut = label(this, "LCONST_ERROR_FillOut", QStringLiteral("Please enter a valid email address."));
    LCONST_ERROR_Connection = label(this, "LCONST_ERROR_Connection",
                                    QStringLiteral("Connection failed. Please try again later."));
    LCONST_ShareAgain = label(this, "LCONST_ShareAgain", QStringLiteral("Share Again"));
    LCONST_PleaseWait = label(this, "LCONST_PleaseWait", QStringLiteral("Please wait..."));
    for (QLabel* hidden : {LCONST_ERROR_FillOut, LCONST_ERROR_Connection, LCONST_ShareAgain, LCONST_PleaseWait})
        hidden->hide();

    connect(ButtonSendMail, &QPushButton::clicked, this, &MailFriend::SendMailClick);
    connect(ButtonShareAgain, &QPushButton::clicked, this, &MailFriend::ShareAgainClick);
    connect(ButtonCancelSend, &QPushButton::clicked, this, &MailFriend::CancelSendClick);
}

void MailFriend::registerTexts(lang::LanguageNotifier& notifier)
{
    texts_ = new lang::LanguageController(this, QStringLiteral("MailFriend"), {}, notifier);
    int number = 0;
    texts_->addProperty(++number, this, "windowTitle");
    for (QObject* text : std::initializer_list<QObject*>{
             LabelTitle, LabelSubTitle, HTMLabelMailTo, HTMLabelMailFrom, LabelNote, LabelLimit, CheckBoxCC,
             ButtonSendMail, LabelPrivacy, LabelRequired, HTMLabelSuccess, LCONST_ERROR_FillOut,
             LCONST_ERROR_Connection, LCONST_ShareAgain, LCONST_PleaseWait})
        texts_->addProperty(++number, text, "text");
    for (QWidget* named : std::initializer_list<QWidget*>{EditMailTo, EditMailFrom, MemoNote, ImgLoadingPanel})
        texts_->addProperty(++number, named, "accessibleName");
    texts_->addProperty(++number, ButtonCancelSend, "text");
}

void MailFriend::Prepare()
{
    LabelSubTitle->setText(LabelSubTitle->text().replace(kAppPlaceholder, settings_.AppName, Qt::CaseInsensitive));
    setWindowTitle(windowTitle().replace(kAppPlaceholder, settings_.AppName, Qt::CaseInsensitive));
    ButtonShareAgain->setText(ButtonShareAgain->isEnabled() ? LCONST_ShareAgain->text() : LCONST_PleaseWait->text());
    ButtonShareAgain->adjustSize();
    ButtonShareAgain->move((width() - ButtonShareAgain->width()) / 2, kShareAgainTop);
    ImgLoadingPanel->setGeometry((width() - 120) / 2, kShareAgainTop + ButtonShareAgain->height() + 12, 120, 12);
    ButtonCancelSend->adjustSize();
    ButtonCancelSend->move((width() - ButtonCancelSend->width()) / 2, ImgLoadingPanel->geometry().bottom() + 12);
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
    PanelSuccess->hide();
    HTMLabelErrorMessage->setText(text.toHtmlEscaped());
    PanelError->show();
}

void MailFriend::SendMailClick()
{
    const bool toValid = IsValidMailAddress(utf8(EditMailTo->text()));
    const bool fromValid = IsValidMailAddress(utf8(EditMailFrom->text()));
    markAddress(HTMLabelMailTo, toValid);
    markAddress(HTMLabelMailFrom, fromValid);
    if (!toValid || !fromValid) {
        showError(LCONST_ERROR_FillOut->text());
        return;
    }
    // Built before the dialog waits: a request that cannot be made is a failure at once.
    std::string url;
    try {
        url = buildMailRequestUrl(utf8(settings_.WebSiteURL),
                                  {utf8(EditMailTo->text()), utf8(EditMailFrom->text()), utf8(MemoNote->toPlainText()),
                                   static_cast<int>(notifier_.manager().currentLanguageId()), settings_.Version,
                                   settings_.System, CheckBoxCC->isChecked()});
    } catch (const std::exception&) {
        showError(LCONST_ERROR_Connection->text());
        return;
    }
    PanelError->hide();
    PanelMain->hide();
    ButtonShareAgain->setText(LCONST_PleaseWait->text());
    ButtonShareAgain->setEnabled(false);
    ButtonShareAgain->show();
    ImgLoadingPanel->show();
    ButtonCancelSend->setEnabled(true);
    ButtonCancelSend->show();
    ButtonSendMail->setEnabled(false);

    auto* request = new AsyncUrl(-1);
    request->SetFreeOnTerminate(true);
    request->SetURL(url);
    request->SetContentDestination(cdString);
    request->SetBodyLimit(kReplyLimit);
    request->SetDeadline(settings_.RequestDeadline);
    request->SetOnRequestError([this](AsyncUrl&, const std::string&, bool) { Failure(); });
    request->SetOnRequestDone([this](AsyncUrl& sender, bool success) {
        Running_ = nullptr;
        Reply(success, sender.ResponseText());
    });
    request->SetSynchronizer(mainThreadCall(this));
    ++PendingRequests_;
    cancelled_ = false;
    Running_ = request;
    request->Start();
}

void MailFriend::CancelSendClick()
{
    // The dialog keeps waiting until the request has really ended.
    cancelled_ = true;
    if (Running_)
        Running_->Terminate();
    ButtonCancelSend->setEnabled(false);
}

void MailFriend::requestEnded()
{
    ButtonSendMail->setEnabled(true);
    ButtonShareAgain->setText(LCONST_ShareAgain->text());
    ButtonShareAgain->setEnabled(true);
    ImgLoadingPanel->hide();
    ButtonCancelSend->hide();
}

void MailFriend::Reply(bool success, const std::string& responseText)
{
    --PendingRequests_;
    if (closing_)
        return;
    if (cancelled_) {
        requestEnded();
        ShareAgainClick();  // back to the input, as it was
        return;
    }
    if (success && QString::fromStdString(responseText).trimmed() == QLatin1String("1")) {
        PanelError->hide();
        PanelSuccess->show();
    } else {
        showError(LCONST_ERROR_Connection->text());
    }
    requestEnded();
}

void MailFriend::Failure()
{
    if (closing_ || cancelled_)
        return;
    showError(LCONST_ERROR_Connection->text());
    requestEnded();
    if (!isVisible())
        show();
}

void MailFriend::ShareAgainClick()
{
    PanelMain->show();
    PanelError->hide();
    PanelSuccess->hide();
    ButtonShareAgain->hide();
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
