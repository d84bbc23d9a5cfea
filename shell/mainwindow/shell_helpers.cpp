/*
 * Thin wrappers over Qt for paths, text, folders, message boxes and opening files or addresses.
 */
#include "shell/mainwindow/shell_helpers.h"

#include "base/settings/app_folders.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zendrik::mainwindow {

QString IncludeTrailingBackslash(const QString& path)
{
    const QChar separator = QDir::separator();
    // An empty path stays empty; a separator alone would mean the root.
    if (path.isEmpty() || path.endsWith(separator))
        return path;
    return path + separator;
}

QString ReplaceText(const QString& text, const QString& from, const QString& to, bool caseSensitive)
{
    // Qt would otherwise insert the new text around every character.
    if (from.isEmpty())
        return text;
    QString result = text;
    return result.replace(from, to, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool FolderExists(const QString& path, bool create)
{
    const auto enterable = [&path] {
        const QFileInfo info(path);
        return info.isDir() && info.isExecutable();
    };
    if (enterable())
        return true;
    // mkdir makes one level only, so the parent must exist. The second check confirms that the new
    // folder can be entered.
    return create && !path.isEmpty() && QDir().mkdir(path) && enterable();
}

bool ShellOpen(const QString& fileOrAddress)
{
    // Text without a scheme is taken as a local file, relative to the current folder.
    const QUrl url = QUrl::fromUserInput(fileOrAddress, QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool OpenHelpFile(const QString& fileName)
{
    // Joined without a separator, so the folder must already end in one.
    const QString folder = QString::fromLocal8Bit(settings::exeFolder());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder + fileName));
}

QMessageBox::StandardButton MessageBoxApp(const QString& text, const QString& caption,
                                          QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    // exec() blocks until the box is answered.
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace zendrik::mainwindow
