#pragma once
// The controls of the update page: one stacked page each for start, progress,
// details, message, restart and proxy settings (the blank page first), and the
// hidden labels that hold the page's translatable messages.

#include <QString>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace zendrik::lang {
class LanguageController;
}

namespace zendrik::update {

enum class UpdatePage { Blank, Start, Progress, Details, Message, Restart, Proxy };

// The messages the page puts together, by the names translators know them by.
enum class UpdateMessage {
    CheckingForUpdates,    // LConst_Info_CheckingForUpdates
    UpdateFailed,          // ERROR_UPDATE_HEADER
    ConnectionFailed,      // ERROR_UPDATE_MSG1
    ClickForDetails,       // ERROR_UPDATE_MSG2
    CheckConnection,       // ERROR_UPDATE_MSG3
    VisitDownloadPage,     // ERROR_UPDATE_MSG4
    AdministratorNeeded,   // ERROR_IO_MSG1
    ContactAdministrator,  // ERROR_IO_MSG2
    SignatureMissing,      // ERROR_SIGNATURE_MISSING
    SignatureInvalid,      // ERROR_SIGNATURE_INVALID
    NoUpdates,             // NO_UPDATES_AVAIL_HEADER
    NoUpdatesText1,        // NO_UPDATES_AVAIL_MSG1
    NoUpdatesText2,        // NO_UPDATES_AVAIL_MSG2
    NewVersionFound,       // LConst_NewVersionFound
    WishToProceed,         // LConst_WishtoProceedUpdate
    NewVersionLabel,       // LConst_New_Version
    DownloadHeader,        // INPROGRESS_UPDATE_HEADER
    DownloadText,          // INPROGRESS_UPDATE_MSG2
    RestartHeader,         // RESTART_UPDATE_HEADER
    RestartText1,          // RESTART_UPDATE_MSG1
    RestartText2,          // RESTART_UPDATE_MSG2
    UpdateSuccessful,      // SUCCESS_UPDATE_HEADER
    Count
};

// The update page holds them privately and alone reaches them; tests find them by object name.
struct SmartUpdatePages {
    // Builds every control inside `form` and registers the texts with `texts`.
    SmartUpdatePages(QWidget* form, lang::LanguageController& texts);

    QString message(UpdateMessage id) const;
    void showPage(UpdatePage page);
    UpdatePage currentPage() const;

    QStackedWidget* pages = nullptr;
    // start page
    QLabel* startTitle = nullptr;          // "Download the Latest $AppName Updates"
    QLabel* startSubtitle = nullptr;       // "$AppName Updates"
    QLabel* startInstruction = nullptr;    // asks to press "$Caption"
    QLabel* yourVersionCaption = nullptr;  // "Your Version:"
    QLabel* yourVersion = nullptr;         // the running version
    QPushButton* updateNowButton = nullptr;
    QPushButton* startDetailsButton = nullptr;
    QPushButton* startCancelButton = nullptr;  // shown while a check runs
    // progress page
    QLabel* progressTitle = nullptr;
    QLabel* progressText = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* versionsText = nullptr;
    QPushButton* progressCancelButton = nullptr;
    QPushButton* progressDetailsButton = nullptr;
    // details page
    QListWidget* detailsList = nullptr;
    QLineEdit* detailsLine = nullptr;
    QPushButton* detailsBackButton = nullptr;
    QPushButton* detailsProxyButton = nullptr;
    // message page
    QLabel* messageTitle = nullptr;
    QLabel* messageText = nullptr;
    QPushButton* messageBackButton = nullptr;
    QPushButton* messageDetailsButton = nullptr;
    QPushButton* messageProxyButton = nullptr;
    // restart page
    QLabel* restartTitle = nullptr;
    QLabel* restartLine1 = nullptr;
    QLabel* restartLine2 = nullptr;
    QPushButton* restartButton = nullptr;
    QPushButton* restartCancelButton = nullptr;
    // proxy page
    QRadioButton* directChoice = nullptr;
    QRadioButton* proxyChoice = nullptr;
    QLabel* proxyServerCaption = nullptr;
    QLineEdit* proxyServerEdit = nullptr;
    QLabel* proxyPortCaption = nullptr;
    QLineEdit* proxyPortEdit = nullptr;
    QLabel* proxyUserCaption = nullptr;
    QLineEdit* proxyUserEdit = nullptr;
    QLabel* proxyPasswordCaption = nullptr;
    QLineEdit* proxyPasswordEdit = nullptr;
    QPushButton* proxySaveButton = nullptr;
    QPushButton* proxyCancelButton = nullptr;

private:
    QLabel* messages_[static_cast<int>(UpdateMessage::Count)] = {};
};

}  // namespace zendrik::update
