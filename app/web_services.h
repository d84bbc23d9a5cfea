#pragma once
// The update page and the mail-to-a-friend dialog, made when the main window
// first needs them and wired to it, the settings and the update installer.

#include "base/host/hosted_window.h"
#include "webupdate/qt/mail_friend.h"

#include <QPointer>

namespace zendrik::mainwindow {
class MainWindow;
}
namespace zendrik::settings {
class SettingsStore;
}
namespace zendrik::update {
class UpdateInstaller;
}

namespace zendrik::app {

class WebServices : public mainwindow::HostedWindow {
public:
    WebServices(settings::SettingsStore& store, update::UpdateInstaller& installer, mainwindow::MainWindow& window);
    // Takes the mail command back; what it made stays with the main window, which outlives it.
    ~WebServices() override;
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;
    // Gives the main window its update page and its mail command.
    void attach();

    // The update page, on its page of the main window.
    QWidget* create(QWidget* page) override;
    // Shows the mail dialog, made on first use and kept (the main window owns it).
    void showMailToFriend();

private:
    settings::SettingsStore& store_;
    update::UpdateInstaller& installer_;
    mainwindow::MainWindow& window_;
    QPointer<update::MailFriend> mail_;
};

}  // namespace zendrik::app
