#pragma once
// What the results window asks of the desktop and of the rest of the program, so that a test
// can stand in for each: the process priority, the three shell commands, the file to export
// to, the folder to copy or move into, and what the options page shows of the removal modes.

#include <QString>

#include "results/core/export_list.h"

#include <array>
#include <functional>
#include <string>

class QWidget;

namespace zendrik::settings {
class SettingsStore;
}

namespace zendrik::results {

struct ResultsServices {
    // Run once as the window is made (tests leave it empty and keep their priority).
    std::function<void()> lowerPriority;
    // Given the file's path bytes.
    using ShellCommand = std::function<void(const std::string& path, QWidget* parent)>;
    ShellCommand openFile;
    ShellCommand openFolder;
    ShellCommand showProperties;
    // The file to write the list to, as typed, and the format of the type chosen beside it; an
    // empty name when the user cancelled.
    struct ExportChoice {
        QString name;
        ListFormat format = ListFormat::Csv;
    };
    std::function<ExportChoice(QWidget* parent, const QString& title)> chooseExportFile;
    // The captions of the three removal modes, in their order, as the options page shows them.
    std::function<std::array<QString, 3>()> removalModeCaptions;
    // The options page's check of the backup folder, run when the backup mode is chosen and
    // before a backup run.
    std::function<void()> checkBackupFolder;
    // The folder to copy or move the checked files into; empty when the user cancelled.
    std::function<QString(QWidget* parent)> chooseTargetFolder;
    // Asks before files are removed: true for yes. None: a message box asks.
    std::function<bool(QWidget* parent, const QString& caption, const QString& text)> confirm;
    // Where the window keeps its menus' checked items; none: they start as at the first start.
    settings::SettingsStore* settingsStore = nullptr;
};

// The desktop's: the idle priority, the desktop's shell commands, a save and a folder dialog. The
// removal-mode captions and the backup folder check come from the options page.
ResultsServices DesktopResultsServices(std::function<std::array<QString, 3>()> removalModeCaptions,
                                       std::function<void()> checkBackupFolder);

}  // namespace zendrik::results
