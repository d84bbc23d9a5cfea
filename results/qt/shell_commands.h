#pragma once
// Handing one file to the desktop: open it with its default application (or let the user
// choose one), show it in the file manager, show its properties. Paths are the file's bytes;
// they reach the file manager as percent-encoded file URIs and a program as one argument, so
// no name can change what is run. A missing file is reported in a message box over `parent`.

#include <QDBusConnection>

#include <string>

class QWidget;

namespace zendrik::results {

// The file's default application, as the desktop's MIME associations name it; when there is
// none, the "Open With" chooser.
void OpenSelected(const std::string& path, QWidget* parent);

// The file manager's ShowItems with the file selected; when no file manager answers on the
// bus, the folder itself. Nothing when the folder is missing.
void OpenFolder(const std::string& path, QWidget* parent, const QDBusConnection& bus = QDBusConnection::sessionBus());

// The file manager's ShowItemProperties; when no file manager answers on the bus, our own
// properties dialog.
void ShowProperties(const std::string& path, QWidget* parent,
                    const QDBusConnection& bus = QDBusConnection::sessionBus());

}  // namespace zendrik::results
