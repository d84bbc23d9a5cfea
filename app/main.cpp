// zendrik: the window program. The engine's shared state is a static object, ready
// before any window exists; a downloaded update is installed before the first window and
// after the last; the main window navigates between the windows of the search. Folders given
// on the command line ("Open With" of a file manager) are searched at once.

#include "base/settings/app_folders.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/mainwindow/main_window.h"
#include "shell/sound/notification_sound.h"
#include "shell/options/options_page.h"
#include "base/product/product_info.h"
#include "results/qt/message_pump.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "engine/search_list.h"
#include "search/search_session.h"
#include "base/settings/settings_store.h"
#include "webupdate/update_installer.h"
#include "app/results_page.h"
#include "app/web_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zendrik::settings::kApplication));
    QApplication::setOrganizationName(QString::fromLatin1(zendrik::settings::kOrganisation));
    const std::string_view title = zendrik::product::kAppTitle;
    QApplication::setApplicationDisplayName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    // Ties the windows to the installed desktop entry (its name and icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("zendrik"));

    // The paths exactly as given, bytes and all; a relative one is taken from the folder the
    // program was started in.
    const std::string startFolder = zendrik::CurrentFolder();
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i)
        folders.push_back(zendrik::AbsolutePath(argv[i], startFolder));

    zendrik::update::UpdateHookSettings updateSettings;
    updateSettings.OnMessage = [](zendrik::update::MessageKind kind, const std::string& text) {
        const auto icon = kind == zendrik::update::MessageKind::mkError ? QMessageBox::Critical : QMessageBox::Warning;
        QMessageBox(icon, QApplication::applicationDisplayName(), QString::fromStdString(text)).exec();
    };
    updateSettings.ProcessMessages = [] { zendrik::results::ApplicationProcessMessages(); };
    zendrik::update::UpdateInstaller& updates = zendrik::update::ProgramInstaller(std::move(updateSettings));
    updates.StartupHook();  // ends the process when it installs an update

    zendrik::settings::SettingsStore store;
    int status = 0;
    {
        zendrik::mainwindow::MainWindow window(store, zendrik::settings::exeFolder(),
                                               zendrik::lang::LanguageNotifier::instance());
        zendrik::app::WebServices web(store, updates, window);
        web.attach();
        // The window hides while work winds down and closes later: its Closed ends the program.
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&window, &zendrik::mainwindow::MainWindow::Closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);

        zendrik::options::OptionsPage& optionsPage = window.Options();
        zendrik::results::ResultsServices resultsServices = zendrik::results::DesktopResultsServices(
            [&] { return window.RunOptions().texts().removalModeCaptions; }, [&] { optionsPage.checkBackupFolder(); });
        resultsServices.settingsStore = &store;
        zendrik::results::ResultsWindowHost results(window.RunOptions(), zendrik::ProjectState,
                                                    zendrik::lang::LanguageNotifier::instance(), resultsServices);
        zendrik::search::SearchServices searchServices;
        searchServices.playSound = [&](const QString& file) { optionsPage.notificationSound().play(file); };
        searchServices.inform = [&](const QString& text) {
            QMessageBox::information(&window, QApplication::applicationDisplayName(), text);
        };
        zendrik::search::SearchSession search(window.RunOptions(), window.Screensaver(), zendrik::ProjectState,
                                              zendrik::lang::LanguageNotifier::instance(), std::move(searchServices));
        zendrik::app::ResultsPage resultsPage(results, search);
        window.setSearchHost(&search);
        window.show();

        if (!folders.empty())
            QTimer::singleShot(0, &search, [&search, folders] { search.SearchGivenPaths(folders); });
        status = QApplication::exec();
    }  // the search, the update page and the mail dialog wait for their work as the window goes
    updates.ShutdownHook();
    return status;
}
