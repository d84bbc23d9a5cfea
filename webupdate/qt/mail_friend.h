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

    int PendingRequests() const { return PendingRequests_; }

    QLabel* LabelTitle = nullptr;
    QLabel* LabelSubTitle = nullptr;
    QLabel* HTMLabelMailTo = nullptr;
    QLineEdit* EditMailTo = nullptr;
    QLabel* HTMLabelMailFrom = nullptr;
    QLineEdit* EditMailFrom = nullptr;
    QLabel* LabelNote = nullptr;
    QPlainTextEdit* MemoNote = nullptr;
    QLabel* LabelLimit = nullptr;
    QCheckBox* CheckBoxCC = nullptr;
    QPushButton* ButtonSendMail = nullptr;
    QWidget* PanelMain = nullptr;
    QLabel* LabelPrivacy = nullptr;
    QLabel* LabelRequired = nullptr;
    QWidget* PanelError = nullptr;
    QLabel* HTMLabelErrorMessage = nullptr;
    QWidget* PanelSuccess = nullptr;
    QLabel* HTMLabelSuccess = nullptr;
    QPushButton* ButtonShareAgain = nullptr;
    QPushButton* ButtonCancelSend = nullptr;  // shown while a mail is being sent
    QProgressBar* ImgLoadingPanel = nullptr;
    QLabel* LCONST_ERROR_FillOut = nullptr;
    QLabel* LCONST_ERROR_Connection = nullptr;
    QLabel* LCONST_ShareAgain = nullptr;
    QLabel* LCONST_PleaseWait = nullptr;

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
    int PendingRequests_ = 0;
    AsyncUrl* Running_ = nullptr;  // frees itself; cleared in its done event
    bool cancelled_ = false;
    bool closing_ = false;
};

}  // namespace zendrik::update
