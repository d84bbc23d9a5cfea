// zendrik: the window program. The engine's shared state is a static object, ready
// before any window exists; a downloaded update is installed before the first window and
// after the last; the main window does the rest.

#include "app_folders.h"
#include "language_notifier.h"
#include "main_window.h"
#include "product_info.h"
#include "settings_store.h"
#include "update_installer.h"
#include "web_services.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zendrik::settings::kApplication));
    QApplication::setOrganizationName(QString::fromLatin1(zendrik::settings::kOrganisation));
    const std::string_view title = zendrik::product::kAppTitle;
    QApplication::setApplicationDisplayName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    // Ties the windows to the installed desktop entry (its name and icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("zendrik"));

    zendrik::update::UpdateHookSettings updateSettings;
    updateSettings.OnMessage = [](zendrik::update::TMessageKind kind, const std::string& text) {
        const auto icon = kind == zendrik::update::TMessageKind::mkError ? QMessageBox::Critical : QMessageBox::Warning;
        QMessageBox(icon, QApplication::applicationDisplayName(), QString::fromStdString(text)).exec();
    };
    updateSettings.ProcessMessages = [] { QApplication::processEvents(); };
    zendrik::update::TUpdateInstaller& updates = zendrik::update::UpdateInstaller(std::move(updateSettings));
    updates.StartupHook();  // ends the process when it installs an update

    zendrik::settings::SettingsStore store;
    int status = 0;
    {
        zendrik::mainwindow::TkvxFileDup window(store, zendrik::settings::exeFolder(),
                                                zendrik::lang::LanguageNotifier::instance());
        zendrik::app::WebServices web(store, updates, window);
        web.attach();
        // The window hides while work winds down and closes later: its Closed ends the program.
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&window, &zendrik::mainwindow::TkvxFileDup::Closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        window.show();
        status = QApplication::exec();
    }  // the update page and the mail dialog wait for their requests as the window goes
    updates.ShutdownHook();
    return status;
}
