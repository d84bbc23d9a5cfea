#pragma once
// The update page, shown on the main window's "WebUpdate" page: checks for a
// newer version (by the user's word or silently at start), downloads it with
// its signature, and leaves it for the installation at the next start or at the
// restart the user asks for. It shows the steps, the messages and a log, and
// keeps the proxy settings the user enters for this run only.

#include "webupdate/life_update.h"
#include "webupdate/qt/smart_update_pages.h"

#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}  // namespace zendrik::lang

namespace zendrik::update {

struct SmartUpdateSetup {
    QString UpdateServerURL;
    QString WebSiteURL;
    QString AppName;
    bool CheckOnStart = false;
    std::function<void()> OnUpdateAccepted;  // both bring the update page forward
    std::function<void()> OnUpdateReady;
};

class SmartUpdatePage : public QWidget {
    Q_OBJECT
public:
    // Asks the silent check's Yes/No question.
    using Asker = std::function<QMessageBox::StandardButton(const QString& text)>;

    // engine.Synchronize is set here (the page's thread).
    SmartUpdatePage(LifeUpdateSettings engine, std::function<void()> requestRestart, lang::LanguageNotifier& notifier,
                    QWidget* parent = nullptr);
    // Ends a running request and waits for it.
    ~SmartUpdatePage() override;

    void Setup(QWidget* parentPage, int left, int top, const SmartUpdateSetup& setup);
    void ApplyTexts();
    void StartCheck();
    void setAsker(Asker asker) { ask_ = std::move(asker); }

    bool Busy() const { return Busy_; }
    const QStringList& LogLines() const { return LogLines_; }
    UpdatePage currentPage() const { return pages_->currentPage(); }
    LifeUpdate& Engine() const { return *Engine_; }
    const ProxyData& Proxy() const { return Proxy_; }

private:
    void connectControls();
    void showPage(UpdatePage page);
    void showMessage(const QString& title, const QString& first, const QString& second);
    void showFailure(const QString& first, const QString& second);
    QString downloadLink() const;
    void log(const QString& text);
    void UpdateNowClick();
    void CheckDone(bool updateAvailable, const std::string& updateURL);
    void ConfirmAndDownload();
    void Progress(int position, int max);
    void Error(const std::string& message, bool fileError);
    void DownloadDone(DownloadResult result);
    // "Cancel" of the start page (the check) or of the progress page (the download).
    void CancelClick(QPushButton* button);
    void RestartCancelClick();
    void RestartClick();
    void ProxySaveClick();
    void ProxyChoiceChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<LifeUpdate> Engine_;
    std::function<void()> requestRestart_;
    lang::LanguageController* texts_;
    std::unique_ptr<SmartUpdatePages> pages_;
    Asker ask_;

    QString AppName_;
    QString AppNamePlaceholder_ = QStringLiteral("$AppName");
    QString UpdateServerURL_;
    QString WebSiteURL_;
    QString PackageURL_;
    std::function<void()> OnUpdateAccepted_;
    std::function<void()> OnUpdateReady_;
    VersionWords RunningVersion_;
    ProxyData Proxy_;
    bool SilentMode_ = false;
    bool Busy_ = false;
    bool UpdateAvailable_ = false;
    bool Cancelled_ = false;
    bool RestartClicked_ = false;
    bool LastErrorWasFileError_ = false;
    bool closing_ = false;
    int ErrorCount_ = 0;
    int Percent_ = 0;
    QStringList LogLines_;
    // The message page's texts, kept for its next showing.
    QString messageTitle_;
    QString messageText_;
};

}  // namespace zendrik::update
