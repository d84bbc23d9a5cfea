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

struct SmartUpdatePages {
    // Builds every control inside `form` and registers the texts with `texts`.
    SmartUpdatePages(QWidget* form, lang::LanguageController& texts);

    QString message(UpdateMessage id) const;
    void showPage(UpdatePage page);
    UpdatePage currentPage() const;

    QStackedWidget* Pages = nullptr;
    // start page
    QLabel* PanelStartCaption = nullptr;  // "Download the Latest $AppName Updates"
    QLabel* Label4 = nullptr;             // "$AppName Updates"
    QLabel* Label10 = nullptr;            // asks to press "$Caption"
    QLabel* Label1 = nullptr;             // "Your Version:"
    QLabel* Label16 = nullptr;            // the running version
    QPushButton* ButtonUpdateNow = nullptr;
    QPushButton* ButtonStartDetails = nullptr;
    QPushButton* ButtonStartCancel = nullptr;  // shown while a check runs
    // progress page
    QLabel* ProgressTitle = nullptr;
    QLabel* ProgressText = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* HTMLabelVersions = nullptr;
    QPushButton* ButtonProgressCancel = nullptr;
    QPushButton* ButtonProgressDetails = nullptr;
    // details page
    QListWidget* DetailsList = nullptr;
    QLineEdit* DetailsLine = nullptr;
    QPushButton* ButtonDetailsBack = nullptr;
    QPushButton* ButtonDetailsProxy = nullptr;
    // message page
    QLabel* MessageTitle = nullptr;
    QLabel* HTMLabelMessage = nullptr;
    QPushButton* ButtonMessageBack = nullptr;
    QPushButton* ButtonMessageDetails = nullptr;
    QPushButton* ButtonMessageProxy = nullptr;
    // restart page
    QLabel* RestartTitle = nullptr;
    QLabel* RestartLine1 = nullptr;
    QLabel* RestartLine2 = nullptr;
    QPushButton* ButtonRestart = nullptr;
    QPushButton* ButtonRestartCancel = nullptr;
    // proxy page
    QRadioButton* RadioDirect = nullptr;
    QRadioButton* RadioProxy = nullptr;
    QLabel* LabelProxyServer = nullptr;
    QLineEdit* EditProxyServer = nullptr;
    QLabel* LabelProxyPort = nullptr;
    QLineEdit* EditProxyPort = nullptr;
    QLabel* LabelProxyUser = nullptr;
    QLineEdit* EditProxyUser = nullptr;
    QLabel* LabelProxyPassword = nullptr;
    QLineEdit* EditProxyPassword = nullptr;
    QPushButton* ButtonProxySave = nullptr;
    QPushButton* ButtonProxyCancel = nullptr;

private:
    QLabel* Messages_[static_cast<int>(UpdateMessage::Count)] = {};
};

}  // namespace zendrik::update
