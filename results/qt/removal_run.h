#pragma once
// The removal commands of the results window: "Delete Selected File", "Delete All Checked
// Files" and "Delete Checked In Selected Group Only", in the removal mode the options name.
// A removal is planned first, then carried out file by file by one executor: into the Trash on
// the recycle worker, for good on the main thread; a backup is the move run into the backup
// folder. Files that leave the disk leave the tree and the statistics in one change at the end;
// files that do not stay checked, each with a row in the error log, shown when the run ends.

#include "base/settings/delete_mode.h"
#include "results/core/plan_run.h"
#include "results/core/recycle_thread.h"
#include "results/core/result_tree.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zendrik {
struct OperationState;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class ResultsWindow;

class RemovalRun : public QObject {
    Q_OBJECT
public:
    // Moves the checked files of the list into the backup folder (the copy and move run's).
    using BackupRun = std::function<void(const PNodeArray& nodes)>;
    // Asks the user a yes-or-no question before files go: true for yes.
    using Question = std::function<bool(QWidget* parent, const QString& caption, const QString& text)>;

    // Takes the window's three removal commands. Without a question, a message box asks.
    RemovalRun(ResultsWindow& window, settings::Options& options, OperationState& state, BackupRun backup,
               Question ask = {});
    // Lets a running recycle worker end first (it stops before its next file).
    ~RemovalRun() override;

public slots:
    // "Delete Selected File" (SingleFile) or "Delete All Checked Files".
    void PrepareDeleteSelection(bool SingleFile);
    // "Delete Checked In Selected Group Only": the group of the focused row.
    void DeleteCheckedInSelectedGroup();

signals:
    // A command has ended, also one that found nothing to do: the window is unlocked and the
    // log, if it holds rows, was shown.
    void finished();

private:
    void UpdateDeleteMode();
    // Runs the removal of the files to remove in the current mode with the window locked.
    void run(bool singleFile);
    // The plan of a removal of the files to remove in the current mode.
    FilePlan plan() const;
    // Logs and shows why groups of the files to remove must keep their files; true when none must.
    bool keptCopiesSafe();
    bool confirmed(bool singleFile, const FilePlan& planned);
    void DeleteSelection(FilePlan planned);
    void startRecycleWorker(FilePlan plan);
    void AfterRecycle();
    // Takes what left the disk out of the statistics and the tree, and logs the rest.
    void applyOutcome(const PlanOutcome& outcome);
    // Publishes the run's progress now and then: each publication formats a text and locks.
    void publishProgress(size_t handled, size_t count);
    void AfterDeletion();
    // The end steps of a recycle or permanent run: unlock, show the log, clean up.
    void endRun();
    // The window unlocked and the selected file's check mark back unless it went.
    void unlock();
    void done();
    void restoreSingleCheck();

    ResultsWindow& window_;
    settings::Options& options_;
    OperationState& state_;
    BackupRun backup_;
    Question ask_;
    settings::DeleteMode mode_ = settings::dmRecycleBin;
    PNodeArray toRemove_;
    std::unique_ptr<RecycleThread> recycleThread_;
    bool closing_ = false;
    // "Delete Selected File" checks its node first; what it was comes back unless the file goes.
    ResultNode* single_ = nullptr;
    bool singleWasChecked_ = false;
};

}  // namespace zendrik::results
