/*
 * Fills a ResultsServices with the real desktop's functions: process priority, shell commands and
 * Qt's file dialogs. The two callbacks passed in are moved into the result, and the caller gets
 * the whole by value.
 */
#include "results/qt/results_services.h"

#include "results/core/idle_priority.h"
#include "results/qt/shell_commands.h"

#include <QFileDialog>

namespace zendrik::results {

ResultsServices DesktopResultsServices(std::function<std::array<QString, 3>()> removalModeCaptions,
                                       std::function<void()> checkBackupFolder)
{
    // The values are matched to the struct's members by position, so their order must follow the
    // declaration. The last member, settingsStore, is not given and stays null.
    return {
        [] { LowerProcessPriority(); },
        [](const std::string& path, QWidget* parent) { OpenSelected(path, parent); },
        [](const std::string& path, QWidget* parent) { OpenFolder(path, parent); },
        [](const std::string& path, QWidget* parent) { ShowProperties(path, parent); },
        [](QWidget* parent, const QString& title) {
            // Used both in the filter list and in the comparison below, which needs the two texts
            // to be identical.
            const QString json = QStringLiteral("JSON (*.json)");
            QString chosen;
            const QString name = QFileDialog::getSaveFileName(parent, title, QString(),
                                                              QStringLiteral("CSV (*.csv);;") + json, &chosen);
            // Any filter but the JSON one means CSV, also when the dialog reports none. On cancel
            // the name is empty and the format has no meaning.
            return ResultsServices::ExportChoice{name, chosen == json ? ListFormat::Json : ListFormat::Csv};
        },
        std::move(removalModeCaptions),
        std::move(checkBackupFolder),
        // No caption of its own; the dialog starts at the home folder.
        [](QWidget* parent) { return QFileDialog::getExistingDirectory(parent, QString()); },
        {},  // the removal run's own message box asks
    };
}

}  // namespace zendrik::results
