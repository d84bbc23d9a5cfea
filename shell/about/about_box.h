#pragma once
// The about box: a borderless, shaped window over the main window with the program's
// title, version and rights notice, the maker's web and mail addresses (each with a
// menu to open or copy it), and buttons to recommend the program, visit the web site,
// open the help and close. It fades in when shown and out when closed, and is kept
// once created.

#include "base/lang/qt/language_notifier.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;

namespace zendrik::chrome {
class SkinnedFrame;
}

namespace zendrik::lang {
class LanguageController;
}

namespace zendrik::about {

class AboutBox : public QWidget {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* mainWindow, lang::LanguageNotifier& notifier = lang::LanguageNotifier::instance());

    // Creates the form on first use (kept in `form`), fills in the title and the
    // version, centres it over the main window and fades it in; a box already
    // visible stays as it is. A new form follows the notifier's language.
    static AboutBox* Show(int fadeMs, QPointer<AboutBox>& form, QWidget* mainWindow,
                          lang::LanguageNotifier& notifier = lang::LanguageNotifier::instance());

    // The version line and the rights notice in the current language.
    void OnLanguageChange();

    // "Tell a Friend" is offered only where a mail window can be opened.
    void setTellAFriendEnabled(bool enabled);

    chrome::SkinnedFrame& Frame() const { return *frame_; }

signals:
    void TellAFriendRequested();  // the mail-to-a-friend window is the main window's
    void HelpRequested();         // the main window opens the help

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void registerTexts(lang::LanguageNotifier& notifier);
    void PullTitleInside();
    void OpenWebSite();
    void OpenContactPage();
    void CreateMail();

    chrome::SkinnedFrame* frame_;
    lang::LanguageController* texts_ = nullptr;
    // The designed controls; the language files and the tests know them by their object names.
    QLabel* versionLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* rightsLabel_ = nullptr;
    QLabel* homepageCaption_ = nullptr;
    QLabel* webAddress_ = nullptr;
    QLabel* mailCaption_ = nullptr;
    QLabel* mailAddress_ = nullptr;
    QLabel* makerLogo_ = nullptr;
    QPushButton* tellAFriendButton_ = nullptr;
    QPushButton* homepageButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QMenu* webMenu_ = nullptr;
    QMenu* mailMenu_ = nullptr;
};

}  // namespace zendrik::about
