#include "webupdate/qt/smart_update_pages.h"

#include "base/lang/qt/language_controller.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace zendrik::update {
namespace {

// In the order of UpdateMessage: the name translators know and the English text.
constexpr std::array<std::pair<const char*, const char*>, static_cast<int>(UpdateMessage::Count)> kMessages{{
    {"LConst_Info_CheckingForUpdates", "Checking For Updates..."},
    {"ERROR_UPDATE_HEADER", "Update Failed"},
    {"ERROR_UPDATE_MSG1", "Connection to server failed"},
    {"ERROR_UPDATE_MSG2", "Click below for details."},
    {"ERROR_UPDATE_MSG3",
     "Please check your internet connection or go to our website to download the newest version of this software."},
    {"ERROR_UPDATE_MSG4", "Click here to visit Download Page"},
    {"ERROR_IO_MSG1", "Administrator Account required to proceed."},
    {"ERROR_IO_MSG2", "Please contact administrator or go to our website to download the newest version of this "
                      "software."},
    {"ERROR_SIGNATURE_MISSING", "The update package came without its signature, so it was not installed."},
    {"ERROR_SIGNATURE_INVALID",
     "The update package is not signed by the publisher (its signature does not match), so it was not installed."},
    {"NO_UPDATES_AVAIL_HEADER", "No Updates available"},
    {"NO_UPDATES_AVAIL_MSG1", "There are no new updates available."},
    {"NO_UPDATES_AVAIL_MSG2", "You have the latest version."},
    {"LConst_NewVersionFound", "New Version Found."},
    {"LConst_WishtoProceedUpdate", "Do you wish to proceed with automatic Update?"},
    {"LConst_New_Version", "New Version:"},
    {"INPROGRESS_UPDATE_HEADER", "Step 1 / 2: Download in Progress..."},
    {"INPROGRESS_UPDATE_MSG2", "Downloading Updates. Please wait..."},
    {"RESTART_UPDATE_HEADER", "Step 2 / 2: Application Restart"},
    {"RESTART_UPDATE_MSG1", "This application needs to be restarted to apply the updates."},
    {"RESTART_UPDATE_MSG2", "Confirm to restart now."},
    {"SUCCESS_UPDATE_HEADER", "Update Successful"},
}};

// Creates a widget owned by its parent, so nothing here needs deleting by hand. The object name
// lets the widget be found by name. Only labels and buttons take the text; for other types, such
// as QLineEdit or QProgressBar, the argument is dropped at compile time, since they need not have
// a setText of that meaning.
template <typename W>
W* make(QWidget* parent, const char* name, const QString& text = {})
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>)
        w->setText(text);
    return w;
}

// The size is scaled from the label's own font, so headings follow the application font: 10 points
// become 13. Wrapping keeps a long translation from forcing the page wider.
QLabel* title(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = make<QLabel>(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QLabel* wrapping(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = make<QLabel>(parent, name, text);
    label->setWordWrap(true);
    return label;
}

// A row of buttons, right-aligned.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    // The row has no parent yet; the page's layout takes ownership when the caller passes it to
    // addLayout. The stretch takes up the spare width, so the last button in the list ends at the
    // right edge.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

// Appends an empty page to the stack. Its index is the number of pages added before it, so the
// order of calls matters, not the name.
QWidget* page(QStackedWidget* pages, const char* name)
{
    auto* p = new QWidget(pages);
    p->setObjectName(QLatin1String(name));
    pages->addWidget(p);
    return p;
}

}  // namespace

SmartUpdatePages::SmartUpdatePages(QWidget* form, lang::LanguageController& texts)
{
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(16, 16, 16, 16);
    pages = make<QStackedWidget>(form, "PageControl");
    outer->addWidget(pages);
    page(pages, "tsBlank");

    QWidget* start = page(pages, "tsStart");
    startTitle = title(start, "PanelStart", QStringLiteral("Download the Latest $AppName Updates"));
    startSubtitle = wrapping(start, "Label4", QStringLiteral("$AppName Updates"));
    startInstruction = wrapping(start, "Label10", QStringLiteral("Press \"$Caption\" to look for a newer version."));
    yourVersionCaption = make<QLabel>(start, "Label1", QStringLiteral("Your Version:"));
    yourVersion = make<QLabel>(start, "Label16");
    updateNowButton = make<QPushButton>(start, "ButtonUpdateNow", QStringLiteral("Update Now"));
    startDetailsButton = make<QPushButton>(start, "ButtonStartDetails", QStringLiteral("Show Details"));
    startCancelButton = make<QPushButton>(start, "ButtonStartCancel", QStringLiteral("Cancel"));
    startCancelButton->hide();
    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(20);
    versionRow->addWidget(yourVersionCaption);
    versionRow->addWidget(yourVersion);
    versionRow->addStretch(1);
    auto* startLayout = new QVBoxLayout(start);
    startLayout->addWidget(startTitle);
    startLayout->addWidget(startSubtitle);
    startLayout->addWidget(startInstruction);
    startLayout->addLayout(versionRow);
    startLayout->addStretch(1);
    startLayout->addLayout(buttonRow({startDetailsButton, startCancelButton, updateNowButton}));

    QWidget* progress = page(pages, "tsProgress");
    progressTitle = title(progress, "ProgressTitle");
    progressText = wrapping(progress, "ProgressText");
    progressBar = make<QProgressBar>(progress, "ProgressBar");
    progressBar->setAccessibleName(QStringLiteral("Download progress"));
    versionsText = make<QLabel>(progress, "HTMLabelVersions");
    versionsText->setTextFormat(Qt::RichText);
    progressCancelButton = make<QPushButton>(progress, "ButtonProgressCancel", QStringLiteral("Cancel"));
    progressDetailsButton = make<QPushButton>(progress, "ButtonProgressDetails", QStringLiteral("Show Details"));
    auto* progressLayout = new QVBoxLayout(progress);
    for (QWidget* w : std::initializer_list<QWidget*>{progressTitle, progressText, progressBar, versionsText})
        progressLayout->addWidget(w);
    progressLayout->addStretch(1);
    progressLayout->addLayout(buttonRow({progressDetailsButton, progressCancelButton}));

    QWidget* details = page(pages, "tsDetails");
    detailsList = make<QListWidget>(details, "DetailsList");
    detailsList->setAccessibleName(QStringLiteral("Update log"));
    detailsLine = make<QLineEdit>(details, "DetailsLine");
    detailsLine->setReadOnly(true);
    detailsLine->setAccessibleName(QStringLiteral("Selected log line"));
    detailsBackButton = make<QPushButton>(details, "ButtonDetailsBack", QStringLiteral("Back"));
    detailsProxyButton = make<QPushButton>(details, "ButtonDetailsProxy", QStringLiteral("Proxy Settings"));
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(detailsList, 1);
    detailsLayout->addWidget(detailsLine);
    detailsLayout->addLayout(buttonRow({detailsProxyButton, detailsBackButton}));

    QWidget* message = page(pages, "tsMessage");
    messageTitle = title(message, "MessageTitle");
    messageText = wrapping(message, "HTMLabelMessage");
    messageText->setTextFormat(Qt::RichText);
    messageText->setOpenExternalLinks(true);
    messageText->setTextInteractionFlags(Qt::TextBrowserInteraction);
    messageBackButton = make<QPushButton>(message, "ButtonMessageBack", QStringLiteral("Back"));
    messageDetailsButton = make<QPushButton>(message, "ButtonMessageDetails", QStringLiteral("Show Details"));
    messageProxyButton = make<QPushButton>(message, "ButtonMessageProxy", QStringLiteral("Proxy Settings"));
    auto* messageLayout = new QVBoxLayout(message);
    messageLayout->addWidget(messageTitle);
    messageLayout->addWidget(messageText);
    messageLayout->addStretch(1);
    messageLayout->addLayout(buttonRow({messageProxyButton, messageDetailsButton, messageBackButton}));

    QWidget* restart = page(pages, "tsRestart");
    restartTitle = title(restart, "RestartTitle");
    restartLine1 = wrapping(restart, "RestartLine1");
    restartLine2 = wrapping(restart, "RestartLine2");
    restartButton = make<QPushButton>(restart, "ButtonRestart", QStringLiteral("Restart Program"));
    restartCancelButton = make<QPushButton>(restart, "ButtonRestartCancel", QStringLiteral("Cancel"));
    auto* restartLayout = new QVBoxLayout(restart);
    for (QWidget* w : std::initializer_list<QWidget*>{restartTitle, restartLine1, restartLine2})
        restartLayout->addWidget(w);
    restartLayout->addStretch(1);
    restartLayout->addLayout(buttonRow({restartCancelButton, restartButton}));

    QWidget* proxy = page(pages, "tsProxy");
    directChoice = make<QRadioButton>(proxy, "RadioDirect", QStringLiteral("Use direct connection"));
    proxyChoice = make<QRadioButton>(proxy, "RadioProxy", QStringLiteral("Use proxy settings"));
    directChoice->setChecked(true);
    const std::pair<QLabel**, QLineEdit**> rows[] = {{&proxyServerCaption, &proxyServerEdit},
                                                     {&proxyPortCaption, &proxyPortEdit},
                                                     {&proxyUserCaption, &proxyUserEdit},
                                                     {&proxyPasswordCaption, &proxyPasswordEdit}};
    const char* const rowNames[][3] = {{"LabelProxyServer", "EditProxyServer", "Proxy server:"},
                                       {"LabelProxyPort", "EditProxyPort", "Port:"},
                                       {"LabelProxyUser", "EditProxyUser", "User name:"},
                                       {"LabelProxyPassword", "EditProxyPassword", "Password:"}};
    auto* form2 = new QFormLayout;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        *rows[i].first = make<QLabel>(proxy, rowNames[i][0], QString::fromLatin1(rowNames[i][2]));
        *rows[i].second = make<QLineEdit>(proxy, rowNames[i][1]);
        (*rows[i].first)->setBuddy(*rows[i].second);
        form2->addRow(*rows[i].first, *rows[i].second);
    }
    proxyPasswordEdit->setEchoMode(QLineEdit::Password);
    proxySaveButton = make<QPushButton>(proxy, "ButtonProxySave", QStringLiteral("Save and continue"));
    proxyCancelButton = make<QPushButton>(proxy, "ButtonProxyCancel", QStringLiteral("Cancel"));
    auto* proxyLayout = new QVBoxLayout(proxy);
    proxyLayout->addWidget(directChoice);
    proxyLayout->addWidget(proxyChoice);
    proxyLayout->addLayout(form2);
    proxyLayout->addStretch(1);
    proxyLayout->addLayout(buttonRow({proxyCancelButton, proxySaveButton}));

    int number = 0;
    for (QObject* text : std::initializer_list<QObject*>{
             startTitle,           startSubtitle,        startInstruction,      yourVersionCaption, updateNowButton,
             startDetailsButton,   progressCancelButton, progressDetailsButton, detailsBackButton,  detailsProxyButton,
             messageBackButton,    messageDetailsButton, messageProxyButton,    restartButton,      restartCancelButton,
             directChoice,         proxyChoice,          proxyServerCaption,    proxyPortCaption,   proxyUserCaption,
             proxyPasswordCaption, proxySaveButton,      proxyCancelButton})
        texts.addProperty(++number, text, "text");
    for (int i = 0; i < static_cast<int>(UpdateMessage::Count); ++i) {
        messages_[i] = make<QLabel>(form, kMessages[static_cast<std::size_t>(i)].first,
                                    QString::fromLatin1(kMessages[static_cast<std::size_t>(i)].second));
        messages_[i]->hide();
        texts.addProperty(++number, messages_[i], "text");
    }
    for (QWidget* named : std::initializer_list<QWidget*>{progressBar, detailsList, detailsLine})
        texts.addProperty(++number, named, "accessibleName");
    texts.addProperty(++number, startCancelButton, "text");
}

QString SmartUpdatePages::message(UpdateMessage id) const
{
    return messages_[static_cast<int>(id)]->text();
}

void SmartUpdatePages::showPage(UpdatePage which)
{
    pages->setCurrentIndex(static_cast<int>(which));
}

UpdatePage SmartUpdatePages::currentPage() const
{
    return static_cast<UpdatePage>(pages->currentIndex());
}

}  // namespace zendrik::update
