/*
 * Hands one file to the desktop, either by starting a program or by asking the file manager over
 * D-Bus. Opening tries the default application for the file's MIME types and falls back to a
 * chooser. The two file manager commands share one asynchronous call and each passes its own
 * fallback, which may run at once or after the command has returned, so it must own what it uses.
 */
#include "results/qt/shell_commands.h"

#include "results/core/desktop_entry.h"
#include "results/core/file_facts.h"
#include "results/qt/file_properties_dialog.h"
#include "results/core/file_uri.h"
#include "base/lang/qt/lang_qt.h"
#include "results/qt/open_with_dialog.h"
#include "base/widgets/shown_path.h"
#include "results/core/spawn_detached.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>

#include <fstream>
#include <functional>

namespace zendrik::results {
namespace {

const QString kFileManager = QStringLiteral("org.freedesktop.FileManager1");

void ReportMissing(QWidget* parent, const char* caption, const QString& what, const std::string& path)
{
    QMessageBox box(QMessageBox::Critical, lang::qLangConst(caption),
                    what + QStringLiteral("\n\"") + ShownPath(NameOf(path)) + QLatin1Char('"'), QMessageBox::Ok,
                    parent);
    box.exec();
}

// The file's MIME type and the types it derives from, judged by its name and first bytes.
std::vector<std::string> MimeTypesOf(const std::string& path)
{
    // At most the first 4096 bytes are judged. The buffer is cut to what was read, so a 10-byte
    // file gives 10 bytes and an unreadable one none, which leaves the name to decide.
    QByteArray head(4096, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), head.size());
    head.resize(static_cast<qsizetype>(in.gcount()));
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(ShownPath(NameOf(path)), head);
    std::vector<std::string> types{type.name().toStdString()};
    for (const QString& parent : type.allAncestors())
        types.push_back(parent.toStdString());
    return types;
}

bool Launch(const DesktopApp& app, const std::string& path)
{
    // True only when app.exec gave arguments and SpawnDetached returned an empty result.
    const auto args = ExecArguments(app.exec, path);
    return args && SpawnDetached(*args).empty();
}

bool FileManagerOnBus(const QDBusConnection& bus)
{
    // A bus that is not connected has no interface to ask. A file manager that is not running
    // still counts when the bus can start it on demand.
    const QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(kFileManager).value())
        return true;
    return daemon->activatableServiceNames().value().contains(kFileManager);
}

// Asks the file manager to show the file in the given way; `otherwise` runs when no file
// manager is on the bus or it answers with an error.
void AskFileManager(const QDBusConnection& bus, const QString& method, const std::string& path,
                    const std::function<void()>& otherwise)
{
    if (!FileManagerOnBus(bus)) {
        otherwise();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kFileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       kFileManager, method);
    call << QStringList{QString::fromStdString(FileUri(path))} << QString();
    // The reply comes through the event loop, so the caller is not held up. The watcher belongs to
    // qApp, not to a window that may close first, and removes itself once the reply is handled.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp, [watcher, otherwise] {
        if (watcher->isError())
            otherwise();
        watcher->deleteLater();
    });
}

}  // namespace

void OpenSelected(const std::string& path, QWidget* parent)
{
    if (path.empty())
        return;
    if (!FileExists(path)) {
        ReportMissing(parent, "CONST_OPEN", lang::qLangConst("CONST_DoesNotExist") + QLatin1Char(':'), path);
        return;
    }
    const auto types = MimeTypesOf(path);
    const auto folders = XdgFolders::FromEnvironment();
    const auto apps = DesktopApplications(folders);
    // A default application that fails to start leads to the chooser, just as a missing one does.
    if (const auto app = DefaultApplication(types, apps, folders); app && Launch(*app, path))
        return;
    OpenWithDialog chooser(ApplicationsFor(types, apps), ShownPath(NameOf(path)), parent);
    if (chooser.exec() == QDialog::Accepted && chooser.Chosen())
        Launch(*chooser.Chosen(), path);
}

void OpenFolder(const std::string& path, QWidget*, const QDBusConnection& bus)
{
    const std::string folder = FolderOf(path);
    if (!FolderExists(folder))
        return;
    // FileUri has already percent-encoded the path, so the URL is read as encoded. The folder is
    // copied because the reply may come after this function returns.
    AskFileManager(bus, QStringLiteral("ShowItems"), path, [folder] {
        QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(FileUri(folder))));
    });
}

void ShowProperties(const std::string& path, QWidget* parent, const QDBusConnection& bus)
{
    if (path.empty())
        return;
    if (!FileExists(path)) {
        ReportMissing(parent, "CONST_PROPS", lang::qLangConst("CONST_NotFound"), path);
        return;
    }
    // The parent may be destroyed before the reply arrives; the pointer is then null and the
    // dialog opens without a parent.
    QPointer<QWidget> owner = parent;
    AskFileManager(bus, QStringLiteral("ShowItemProperties"), path, [path, owner] {
        auto* dialog = new FilePropertiesDialog(path, owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
}

}  // namespace zendrik::results
