#pragma once
// The mail-to-a-friend dialog: takes the friend's and the user's addresses and
// a short message and asks the product web site's mail script to send the
// recommendation. It is kept once made; a request still under way when it is
// destroyed is waited for a moment, then stopped.

#include "webupdate/mail_request.h"

#include <QDialog>
#include <QString>

#include <chrono>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}  // namespace zendrik::lang

namespace zendrik::update {

class AsyncUrl;

struct MailFriendSettings {
    QString WebSiteURL;  // the mail script lives below it
    QString AppName;     // fills "{$APP}"
    std::string Version;
    std::string System;
    std::chrono::milliseconds RequestDeadline{std::chrono::seconds(30)};  // see AsyncUrl::SetDeadline
};

class MailFriend : public QDialog {
    Q_OBJECT
public:
    MailFriend(MailFriendSettings settings, lang::LanguageNotifier& notifier, QWidget* parent = nullptr);
    // Gives a request still under way a moment to end, then stops it; either
    // way its end finds the dialog.
    ~MailFriend() override;

    // Fills the placeholders and lays the dialog out for its next showing.
    void Prepare();
    // Prepare, then shown modally.
    void Open();

    int PendingRequests() const { return pendingRequests_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void registerTexts(lang::LanguageNotifier& notifier);
    void SendMailClick();
    void Reply(bool success, const std::string& responseText);
    void Failure();
    void ShareAgainClick();
    void CancelSendClick();
    void showError(const QString& text);
    void requestEnded();
    void markAddress(QLabel* label, bool valid);

    MailFriendSettings settings_;
    lang::LanguageNotifier& notifier_;
    lang::LanguageController* texts_ = nullptr;
    int pendingRequests_ = 0;
    AsyncUrl* running_ = nullptr;  // frees itself; cleared in its done event
    bool cancelled_ = false;
    bool closing_ = false;

    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* toCaption_ = nullptr;
    QLineEdit* toEdit_ = nullptr;
    QLabel* fromCaption_ = nullptr;
    QLineEdit* fromEdit_ = nullptr;
    QLabel* noteCaption_ = nullptr;
    QPlainTextEdit* noteEdit_ = nullptr;
    QLabel* limitNote_ = nullptr;
    QCheckBox* copyToSenderBox_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QWidget* mainPanel_ = nullptr;
    QLabel* privacyNote_ = nullptr;
    QLabel* requiredNote_ = nullptr;
    QWidget* errorStrip_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* successStrip_ = nullptr;
    QLabel* successText_ = nullptr;
    QPushButton* shareAgainButton_ = nullptr;
    QPushButton* cancelSendButton_ = nullptr;  // shown while a mail is being sent
    QProgressBar* sendingAnimation_ = nullptr;
    // Hidden: the texts the dialog shows in turn, translated like the rest.
    QLabel* fillOutText_ = nullptr;
    QLabel* connectionFailedText_ = nullptr;
    QLabel* shareAgainText_ = nullptr;
    QLabel* pleaseWaitText_ = nullptr;
};

}  // namespace zendrik::update
