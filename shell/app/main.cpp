// zendrik: the window program. The engine's shared state is a static object, ready
// before any window exists; the main window does the rest.

#include "app_folders.h"
#include "language_notifier.h"
#include "main_window.h"
#include "product_info.h"
#include "settings_store.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zendrik::settings::kApplication));
    QApplication::setOrganizationName(QString::fromLatin1(zendrik::settings::kOrganisation));
    const std::string_view title = zendrik::product::kAppTitle;
    QApplication::setApplicationDisplayName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));

    zendrik::settings::SettingsStore store;
    zendrik::mainwindow::TkvxFileDup window(store, zendrik::settings::exeFolder(),
                                            zendrik::lang::LanguageNotifier::instance());
    // The window hides while work winds down and closes later: its Closed ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &zendrik::mainwindow::TkvxFileDup::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
