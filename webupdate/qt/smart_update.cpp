#include "webupdate/qt/smart_update.h"

#include "base/lang/qt/language_controller.h"
#include "webupdate/qt/main_thread_call.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTime>

namespace zendrik::update {
namespace {

// Log texts that are not translated.
constexpr const char* kUpdateFound = "New Update Found.";
constexpr const char* kConnectionError = "Connection Error";
// Below this the download's size is not yet worth a bar.
constexpr int kMarqueeBelowPercent = 5;

QString fromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The proxy port: digits only, a leading minus kept; empty or unreadable gives 0.
int portFrom(const QString& text)
{
    // A minus counts only as the very first character: "-80" gives -80, "80a80" gives 8080. A
    // number too large for int fails in toInt and gives 0.
    QString digits = text.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    bool ok = false;
    const int port = digits.toInt(&ok);
    return ok ? port : 0;
}

}  // namespace

SmartUpdatePage::SmartUpdatePage(LifeUpdateSettings engine, std::function<void()> requestRestart,
                                 lang::LanguageNotifier& notifier, QWidget* parent)
    : QWidget(parent),
      requestRestart_(std::move(requestRestart)),
      texts_(new lang::LanguageController(this, QStringLiteral("kvxSmartUpdate"), {}, notifier))
{
    setObjectName(QStringLiteral("kvxSmartUpdate"));
    setAccessibleName(QStringLiteral("Smart Update"));
    RunningVersion_ = engine.RunningVersion;
    engine.Synchronize = mainThreadCall(this);
    Engine_ = std::make_unique<LifeUpdate>(std::move(engine));
    Engine_->SetOnProgress([this](int position, int max) { Progress(position, max); });
    Engine_->SetOnError([this](const std::string& message, bool fileError) { Error(message, fileError); });
    pages_ = std::make_unique<SmartUpdatePages>(this, *texts_);
    ask_ = [this](const QString& text) {
        return QMessageBox::question(this, QCoreApplication::applicationName(), text,
                                     QMessageBox::Yes | QMessageBox::No);
    };
    connectControls();
    // After the controller's own connection, so its texts are in place first.
    connect(&notifier, &lang::LanguageNotifier::languageChanged, this, &SmartUpdatePage::ApplyTexts);
}

SmartUpdatePage::~SmartUpdatePage()
{
    closing_ = true;
    Engine_->Cancel();
    // The requests report their end through this thread's event loop.
    while (!Engine_->CheckIdle() || !Engine_->DownloadIdle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SmartUpdatePage::connectControls()
{
    const SmartUpdatePages& p = *pages_;
    const auto onClick = [this](QPushButton* button, auto slot) { connect(button, &QPushButton::clicked, this, slot); };
    onClick(p.updateNowButton, &SmartUpdatePage::UpdateNowClick);
    onClick(p.restartCancelButton, &SmartUpdatePage::RestartCancelClick);
    onClick(p.restartButton, &SmartUpdatePage::RestartClick);
    onClick(p.proxySaveButton, &SmartUpdatePage::ProxySaveClick);
    for (QPushButton* b : {p.startCancelButton, p.progressCancelButton})
        connect(b, &QPushButton::clicked, this, [this, b] { CancelClick(b); });
    for (QPushButton* b : {p.startDetailsButton, p.progressDetailsButton, p.messageDetailsButton})
        connect(b, &QPushButton::clicked, this, [this] { showPage(UpdatePage::Details); });
    for (QPushButton* b : {p.detailsBackButton, p.messageBackButton, p.proxyCancelButton})
        connect(b, &QPushButton::clicked, this, [this] { showPage(UpdatePage::Start); });
    for (QPushButton* b : {p.detailsProxyButton, p.messageProxyButton})
        connect(b, &QPushButton::clicked, this, [this] { showPage(UpdatePage::Proxy); });
    connect(p.detailsList, &QListWidget::currentTextChanged, p.detailsLine, &QLineEdit::setText);
    connect(p.proxyChoice, &QRadioButton::toggled, this, &SmartUpdatePage::ProxyChoiceChanged);
    for (QWidget* w : p.pages->widget(static_cast<int>(UpdatePage::Proxy))->findChildren<QWidget*>())
        w->installEventFilter(this);
    ProxyChoiceChanged();
}

void SmartUpdatePage::Setup(QWidget* parentPage, int left, int top, const SmartUpdateSetup& setup)
{
    UpdateServerURL_ = setup.UpdateServerURL;
    WebSiteURL_ = setup.WebSiteURL;
    AppName_ = setup.AppName;
    OnUpdateAccepted_ = setup.OnUpdateAccepted;
    OnUpdateReady_ = setup.OnUpdateReady;
    SilentMode_ = false;
    RestartClicked_ = false;
    UpdateAvailable_ = false;
    ApplyTexts();
    // The host sizes the page to its own and makes it fill it.
    setParent(parentPage);
    move(left, top);
    Engine_->PrepareFiles(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    if (setup.CheckOnStart) {
        SilentMode_ = true;
        StartCheck();
    }
    showPage(UpdatePage::Start);
}

void SmartUpdatePage::ApplyTexts()
{
    SmartUpdatePages& p = *pages_;
    p.detailsProxyButton->setText(p.messageProxyButton->text());
    for (QLabel* label : {p.startSubtitle, p.startTitle})
        label->setText(label->text().replace(AppNamePlaceholder_, AppName_, Qt::CaseInsensitive));
    p.startInstruction->setText(
        p.startInstruction->text().replace(QStringLiteral("$Caption"), p.updateNowButton->text(), Qt::CaseInsensitive));
    p.yourVersion->setText(fromStd(versionText(RunningVersion_)));
}

void SmartUpdatePage::showPage(UpdatePage page)
{
    SmartUpdatePages& p = *pages_;
    switch (page) {
    case UpdatePage::Start:
        p.updateNowButton->setEnabled(!Busy_);
        break;
    case UpdatePage::Progress: {
        p.progressTitle->setText(p.message(UpdateMessage::DownloadHeader));
        p.progressText->setText(p.message(UpdateMessage::DownloadText));
        p.progressCancelButton->setEnabled(true);
        if (!Engine_->NewVersion().empty())
            p.versionsText->setText(QStringLiteral("<p align=\"right\">") +
                                    p.yourVersionCaption->text().toHtmlEscaped() + QLatin1Char(' ') +
                                    p.yourVersion->text().toHtmlEscaped() + QStringLiteral("<br>") +
                                    p.message(UpdateMessage::NewVersionLabel).toHtmlEscaped() + QLatin1Char(' ') +
                                    fromStd(Engine_->NewVersion()).toHtmlEscaped() + QStringLiteral("</p>"));
        break;
    }
    case UpdatePage::Details:
        p.detailsList->clear();
        p.detailsList->addItems(LogLines_);
        break;
    case UpdatePage::Message:
        p.messageTitle->setText(messageTitle_);
        p.messageText->setText(messageText_);
        break;
    case UpdatePage::Proxy:
        ProxyChoiceChanged();
        break;
    case UpdatePage::Blank:
    case UpdatePage::Restart:
        break;
    }
    p.showPage(page);
}

void SmartUpdatePage::showMessage(const QString& title, const QString& first, const QString& second)
{
    messageTitle_ = title;
    messageText_ = first + QStringLiteral("<BR><BR>") + second;
    showPage(UpdatePage::Message);
}

void SmartUpdatePage::showFailure(const QString& first, const QString& second)
{
    const SmartUpdatePages& p = *pages_;
    showMessage(p.message(UpdateMessage::UpdateFailed),
                first + QStringLiteral("<br>") + p.message(UpdateMessage::ClickForDetails), second + downloadLink());
}

QString SmartUpdatePage::downloadLink() const
{
    return QStringLiteral("<br><br><b><a href=\"") + WebSiteURL_.toHtmlEscaped() + QStringLiteral("\">") +
           pages_->message(UpdateMessage::VisitDownloadPage) + QStringLiteral("</a></b>");
}

void SmartUpdatePage::log(const QString& text)
{
    LogLines_ << QLatin1Char('[') + QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat) +
                     QStringLiteral("] ") + text;
}

void SmartUpdatePage::UpdateNowClick()
{
    SilentMode_ = false;
    pages_->updateNowButton->setEnabled(false);
    StartCheck();
}

void SmartUpdatePage::StartCheck()
{
    SmartUpdatePages& p = *pages_;
    Cancelled_ = false;
    Percent_ = 0;
    p.progressBar->setRange(0, 0);
    p.progressBar->setValue(0);
    p.detailsList->clear();
    ErrorCount_ = 0;
    LastErrorWasFileError_ = false;
    Busy_ = true;
    p.startCancelButton->setEnabled(true);
    p.startCancelButton->show();
    LogLines_.clear();
    log(p.message(UpdateMessage::CheckingForUpdates));
    Engine_->CheckForUpdate(UpdateServerURL_.toStdString(),
                            [this](bool available, const std::string& url) { CheckDone(available, url); });
}

void SmartUpdatePage::CheckDone(bool updateAvailable, const std::string& updateURL)
{
    if (closing_)
        return;
    const SmartUpdatePages& p = *pages_;
    p.startCancelButton->hide();
    if (Cancelled_) {
        // Whatever the check found: the user no longer waits for it.
        PackageURL_.clear();
        Busy_ = false;
        SilentMode_ = false;
        showPage(UpdatePage::Start);
        return;
    }
    if (updateAvailable) {
        UpdateAvailable_ = true;
        log(QLatin1String(kUpdateFound));
        PackageURL_ = fromStd(updateURL);
        ConfirmAndDownload();
        return;
    }
    PackageURL_.clear();
    Busy_ = false;
    if (SilentMode_) {
        showPage(UpdatePage::Start);
    } else if (ErrorCount_ > 0) {
        log(QLatin1String(kConnectionError));
        if (LastErrorWasFileError_)
            showFailure(p.message(UpdateMessage::AdministratorNeeded), p.message(UpdateMessage::ContactAdministrator));
        else
            showFailure(p.message(UpdateMessage::ConnectionFailed), p.message(UpdateMessage::CheckConnection));
    } else {
        log(p.message(UpdateMessage::NoUpdates));
        showMessage(p.message(UpdateMessage::NoUpdates), p.message(UpdateMessage::NoUpdatesText1),
                    p.message(UpdateMessage::NoUpdatesText2));
    }
}

void SmartUpdatePage::ConfirmAndDownload()
{
    if (!UpdateAvailable_)
        return;
    const SmartUpdatePages& p = *pages_;
    if (SilentMode_) {
        const QString question = p.message(UpdateMessage::NewVersionFound) + QStringLiteral("\n\n") +
                                 p.message(UpdateMessage::WishToProceed);
        if (ask_(question) != QMessageBox::Yes) {
            Busy_ = false;
            SilentMode_ = false;
            p.updateNowButton->setEnabled(true);
            return;
        }
        if (OnUpdateAccepted_)
            OnUpdateAccepted_();
    }
    showPage(UpdatePage::Progress);
    Engine_->DownloadUpdate(PackageURL_.toStdString(), [this](DownloadResult result) { DownloadDone(result); });
    log(p.message(UpdateMessage::DownloadHeader));
}

void SmartUpdatePage::Progress(int position, int max)
{
    if (closing_)
        return;
    Percent_ = max != 0 ? static_cast<int>(static_cast<double>(position) / max * 100) : 0;
    QProgressBar* bar = pages_->progressBar;
    if (Percent_ < kMarqueeBelowPercent) {
        bar->setRange(0, 0);
    } else {
        bar->setRange(0, 100);
        bar->setValue(Percent_);
    }
}

void SmartUpdatePage::Error(const std::string& message, bool fileError)
{
    if (closing_)
        return;
    log(fromStd(message));
    ++ErrorCount_;
    LastErrorWasFileError_ = fileError;
}

void SmartUpdatePage::DownloadDone(DownloadResult result)
{
    if (closing_)
        return;
    const SmartUpdatePages& p = *pages_;
    Busy_ = false;
    if (result == DownloadResult::Ok && !Cancelled_) {
        p.restartTitle->setText(p.message(UpdateMessage::RestartHeader));
        p.restartLine1->setText(p.message(UpdateMessage::RestartText1));
        p.restartLine2->setText(p.message(UpdateMessage::RestartText2));
        showPage(UpdatePage::Restart);
        SilentMode_ = false;
        if (OnUpdateReady_)
            OnUpdateReady_();
        log(p.message(UpdateMessage::UpdateSuccessful));
        return;
    }
    Engine_->DiscardDownload();
    // A package that is not the publisher's is always told about, why included.
    if (result == DownloadResult::SignatureMissing || result == DownloadResult::SignatureInvalid) {
        const QString reason = p.message(result == DownloadResult::SignatureMissing ? UpdateMessage::SignatureMissing
                                                                                    : UpdateMessage::SignatureInvalid);
        log(reason);
        showMessage(p.message(UpdateMessage::UpdateFailed), reason.toHtmlEscaped(), downloadLink());
    } else if (Cancelled_ || result == DownloadResult::Cancelled || SilentMode_) {
        showPage(UpdatePage::Start);
    } else {
        showFailure(p.message(UpdateMessage::ConnectionFailed), p.message(UpdateMessage::CheckConnection));
    }
    SilentMode_ = false;
}

void SmartUpdatePage::CancelClick(QPushButton* button)
{
    // The page stays busy until the request has really ended.
    Cancelled_ = true;
    Engine_->Cancel();
    button->setEnabled(false);
}

void SmartUpdatePage::RestartCancelClick()
{
    Engine_->DiscardDownload();
    showPage(UpdatePage::Start);
}

void SmartUpdatePage::RestartClick()
{
    if (RestartClicked_)
        return;
    RestartClicked_ = true;
    pages_->restartButton->setEnabled(false);
    if (requestRestart_)
        requestRestart_();
}

void SmartUpdatePage::ProxySaveClick()
{
    const SmartUpdatePages& p = *pages_;
    Proxy_.UseProxy = p.proxyChoice->isChecked();
    if (Proxy_.UseProxy) {
        Proxy_.ProxyServer = p.proxyServerEdit->text().toStdString();
        Proxy_.ProxyUser = p.proxyUserEdit->text().toStdString();
        Proxy_.ProxyPassword = p.proxyPasswordEdit->text().toStdString();
        Proxy_.ProxyPort = portFrom(p.proxyPortEdit->text());
    }
    Engine_->SetProxy(Proxy_);
    showPage(UpdatePage::Start);
}

void SmartUpdatePage::ProxyChoiceChanged()
{
    const SmartUpdatePages& p = *pages_;
    const bool useProxy = p.proxyChoice->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{p.proxyServerCaption, p.proxyServerEdit, p.proxyPortCaption,
                                                      p.proxyPortEdit, p.proxyUserCaption, p.proxyUserEdit,
                                                      p.proxyPasswordCaption, p.proxyPasswordEdit})
        w->setEnabled(useProxy);
    for (QRadioButton* radio : {p.directChoice, p.proxyChoice}) {
        QFont font = radio->font();
        font.setBold(radio->isChecked());
        radio->setFont(font);
    }
}

bool SmartUpdatePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ProxySaveClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            showPage(UpdatePage::Start);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zendrik::update
