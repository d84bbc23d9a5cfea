#include "shell_commands.h"

namespace zendrik::results {

void OpenSelected(const std::string&, QWidget*) {}

void OpenFolder(const std::string&, QWidget*, const QDBusConnection&) {}

void ShowProperties(const std::string&, QWidget*, const QDBusConnection&) {}

}  // namespace zendrik::results
