#pragma once
// The results window: the tree of duplicate groups above a strip with the tool buttons
// ("Auto Select", "Delete Checked", "Open...", "Image Preview"), the statistics and the
// small progress panel. Over the tree lie the waiting panel while the window is locked and
// the panel that says a search found nothing.
//
// Every command is enabled from one rule and checks that rule again when it runs, so
// nothing runs while the window is locked (a selection, removal, copy or move runs, or the
// window waits). Commands that other parts of the program carry out are signals.

#include "results/core/command_enabling.h"
#include "results/core/pump_throttle.h"
#include "results/core/small_progress_step.h"
#include "results/qt/results_services.h"
#include "results/qt/small_progress_panel.h"

#include <QTimer>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace zendrik {
struct ResultNode;
struct SearchOutcome;
struct OperationState;
}  // namespace zendrik
namespace zendrik::lang {
class LanguageController;
class LanguageNotifier;
}  // namespace zendrik::lang
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class NoDuplicatesPanel;
class PreviewPanel;
class ResultModel;
class ResultView;
class ResultsActions;

class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    ResultsWindow(settings::Options& options, OperationState& state, lang::LanguageNotifier& notifier,
                  ResultsServices services, QWidget* parent = nullptr);

    // A finished search: its groups become the tree, all expanded; the statistics are shown,
    // its problems become the first rows of the error log, and the no-duplicates panel shows
    // when it found nothing.
    void ShowSearchOutcome(SearchOutcome& outcome);
    // As the Results page opens: the no-duplicates panel shows, centred, exactly when the
    // search found no duplicates.
    void UpdateNoDupsPanel();

    // Locks (false) or unlocks (true) the commands; the waiting panel shows while locked.
    void SetResultsEnabled(bool value);
    bool resultsEnabled() const { return resultsEnabled_; }
    bool locked() const;
    // The throttle of the message pump that the window's long commands call after every item.
    PumpThrottle& Pump() { return pump_; }

    // The small progress panel, for the long commands.
    void ShowSmallProgress(int maximum, std::function<void()> cancel = {});
    void SetSmallProgressPos(int value);
    void SetSmallProgressStyle(SmallProgressStyle style);
    void SetSmallProgressText(const QString& text);
    void HideSmallProgress();
    // The cancel action the long commands pass: asks the running command to stop.
    void CancelOperation();
    // Mirrors what a worker published for the panel.
    void UpdateSmallProgress();
    // Where the long commands and workers publish their progress for the panel.
    SmallProgressReport& ProgressReport() { return progressReport_; }
    // Shows the statistics of the operation state.
    void StatusbarFill();

    // The auto-hide switch: while on (as it starts: a group of one is nothing to act on), groups
    // left with one file leave the tree after each run; switching it on removes them at once.
    bool autoHideSingleFileGroups() const { return autoHide_; }
    void setAutoHideSingleFileGroups(bool on);

    // Wide enough to show all five columns: the first four whole and a good part of the folder.
    QSize sizeHint() const override;

    ResultModel& model() const { return *model_; }
    // The file node the commands act on (the focused row), or nullptr.
    ResultNode* focusedFile() const;

    // The node of the focused row, a group or a file, or nullptr.
    ResultNode* currentNode() const;
    // The menus and items of the tree and the tool buttons.
    ResultsActions& actions() const { return *actions_; }
    // The Auto Select drop-down, filled as it opens, and its button's caption.
    QMenu& autoSelectMenu() const { return *autoSelectMenu_; }
    QString autoSelectCaption() const;
    // Opens the Auto Select drop-down under its button.
    void popUpAutoSelectMenu();

public slots:
    // The idle-time check: enables the commands from the tree, the selected file and the lock.
    void UpdateCommands();
    void OpenSelected();
    void OpenFolder();
    void ShowProperties();
    // What the "Open..." button does: the command chosen in its drop-down.
    void RunOpenChoice();
    void ExportList();

signals:
    void newSearchRequested();
    // The no-duplicates panel was closed: the main window goes back to its Welcome page.
    void noDupsPanelClosed();
    void resultsEnabledChanged(bool enabled);
    void hintRequested(const QString& text);
    // Commands carried out elsewhere.
    void autoSelectRequested();
    void autoSelectMenuRequested(QMenu* menu);
    void deleteSelectedRequested();
    void deleteCheckedRequested();
    void deleteCheckedInGroupRequested();
    void copyToFolderRequested();
    void moveToFolderRequested();
    void shareStorageRequested();
    void hardLinkRequested();
    void imagePreviewToggled(bool on);
    // The selected file exists and may be previewed; an empty path: nothing to preview.
    void previewRequested(const QByteArray& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildStrip();
    void registerTexts(lang::LanguageNotifier& notifier);
    void connectCommands();
    ResultsSituation situation() const;
    // Runs the command of a menu item or button unless its rule refuses now.
    void run(ResultsCommand command, const QAction* source);
    void showContextMenu(const QPoint& position);
    void prepareDeleteMenu();
    void centreOverTree(QWidget* panel) const;
    void ShowWaitPanel();
    void showProblemsLink();
    void applyLock();

    settings::Options& options_;
    OperationState& state_;
    ResultsServices services_;
    ResultModel* model_ = nullptr;
    lang::LanguageController* controller_ = nullptr;
    bool resultsEnabled_ = true;
    bool autoHide_ = true;
    size_t searchProblems_ = 0;
    QByteArray previewPath_;
    QTimer idleTimer_;
    QTimer progressTimer_;
    PumpThrottle pump_;
    SmallProgressReport progressReport_;

    ResultView* tree_ = nullptr;
    ResultsActions* actions_ = nullptr;
    QToolButton* autoSelectButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* previewButton_ = nullptr;
    QLabel* duplicatesFigure_ = nullptr;   // how many duplicates the tree holds
    QLabel* spaceFigure_ = nullptr;        // the space they take
    QPushButton* problemsLink_ = nullptr;  // opens the log with the places the search did not read
    SmallProgressPanel* smallProgress_ = nullptr;
    QPushButton* waitPanel_ = nullptr;
    NoDuplicatesPanel* noDupsPanel_ = nullptr;
    PreviewPanel* previewPanel_ = nullptr;  // holds the tool button row and the picture preview
    QMenu* autoSelectMenu_ = nullptr;
};

}  // namespace zendrik::results
