// The window's search from the start command to the filled result tree, on the offscreen
// platform, with settings of its own in a temporary folder. Prints the number of groups.
// Not a test: bench/window_vs_cli.sh times it against zendrik-cli on the same corpus.
//   window_search FOLDER...

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include "base/settings/app_folders.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/mainwindow/main_window.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "app/results_page.h"
#include "search/search_session.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"

using namespace zendrik;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<std::string> folders(argv + 1, argv + argc);
    QTemporaryDir home;
    settings::SettingsStore store(home.filePath(QStringLiteral("Zendrik.conf")));
    store.setValue(settings::keys::LanguageID, 1033);
    lang::LanguageNotifier& notifier = lang::LanguageNotifier::instance();
    mainwindow::MainWindow window(store, settings::exeFolder(), notifier);
    results::ResultsWindowHost results(window.RunOptions(), ProjectState, notifier, results::ResultsServices{});
    search::SearchServices services;
    services.playSound = [](const QString&) {};
    services.inform = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    search::SearchSession session(window.RunOptions(), window.Screensaver(), ProjectState, notifier, services);
    app::ResultsPage resultsPage(results, session);
    window.setSearchHost(&session);
    QObject::connect(
        &session, &mainwindow::SearchHost::searchFinished, &app,
        [&] {
            std::printf("%d groups\n", results.window()->model().rowCount());
            QApplication::quit();
        },
        Qt::QueuedConnection);
    if (!session.StartSearch(folders))
        return 1;
    return QApplication::exec();
}
