#pragma once
// The removal commands of the results window: "Delete Selected File", "Delete All Checked
// Files" and "Delete Checked In Selected Group Only", in the removal mode the options name.
// The Trash is filled by the recycle worker and checked on the main thread afterwards; a
// permanent removal runs file by file on the main thread; a backup is the move run into the
// backup folder. Files that leave the disk leave the tree and the statistics; files that do not
// stay checked, each with a row in the error log, which is shown when the run ends.

#include "delete_mode.h"
#include "recycle_thread.h"
#include "result_tree.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zendrik {
struct TOperationState;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class TResultsWindow;

class TRemovalRun : public QObject {
    Q_OBJECT
public:
    // Moves the checked files of the list into the backup folder (the copy and move run's).
    using BackupRun = std::function<void(const PNodeArray& nodes)>;

    // Takes the window's three removal commands.
    TRemovalRun(TResultsWindow& window, settings::Options& options, TOperationState& state, BackupRun backup);
    // Lets a running recycle worker end first (it stops before its next file).
    ~TRemovalRun() override;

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
    // Runs the removal of FDelNodeArray in the current mode with the window locked.
    void run(bool singleFile);
    // Logs and shows why groups of FDelNodeArray must keep their files; true when none must.
    bool keptCopiesSafe();
    // Asks first: the Trash asks nothing itself here.
    bool confirmed(bool singleFile);
    void DeleteSelection();
    void RemoveCheckedNodes();
    // Removes the file or hands it to the worker, unless it changed since the search or is a
    // copy that stays under another path; what fails is logged.
    void removeOne(ResultNode& node);
    void startRecycleWorker();
    void AfterRecycle();
    void VerifyRecycledNodes();
    void AfterDeletion();
    // The end steps of a recycle or permanent run: unlock, show the log, clean up.
    void endRun();
    // The window unlocked and the selected file's check mark back unless it went.
    void unlock();
    void done();
    // The file leaves the duplicates: out of the statistics and the tree.
    void takeOut(ResultNode& node);
    void restoreSingleCheck();

    TResultsWindow& window_;
    settings::Options& options_;
    TOperationState& state_;
    BackupRun backup_;
    settings::DeleteMode DeleteMode = settings::dmRecycleBin;
    PNodeArray FDelNodeArray;
    // The recycle run's files and their nodes, in the same order.
    std::vector<std::string> FStrings;
    PNodeArray recycled_;
    std::unique_ptr<TRecycleThread> RecycleThread;
    bool closing_ = false;
    // "Delete Selected File" checks its node first; what it was comes back unless the file goes.
    ResultNode* single_ = nullptr;
    bool singleWasChecked_ = false;
};

}  // namespace zendrik::results
