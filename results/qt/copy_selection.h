#pragma once
// Copying and moving checked files into a folder, and the backup run that moves them into the
// backup folder: one run on the main thread, file by file, with the small progress panel and
// its cancel button. A file lands under a free name, never over another file; a moved file
// leaves the tree and the duplicate statistics; every failure is a row of the error log.

#include "results/core/result_tree.h"
#include "results/core/safe_transfer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace zendrik {
struct OperationState;
}
namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class ResultsWindow;

struct CopyMoveServices {
    // The folder to copy or move into; empty when the user cancelled.
    std::function<QString(QWidget* parent)> chooseFolder;
    // The options page's check of the backup folder, which may ask for a new one.
    std::function<void()> checkBackupFolder;
};

class CopyMoveRun : public QObject {
    Q_OBJECT
public:
    CopyMoveRun(ResultsWindow& window, settings::Options& options, OperationState& state, CopyMoveServices services);

    // Copies (move false) or moves the checked file nodes of `nodes`, in order, into a folder the
    // user picks, or into the backup folder (toVault). Keeps the source folders below the target
    // when the options say so. Returns the number of files copied or moved.
    int CopySelection(const PNodeArray& nodes, bool move, bool toVault);

public slots:
    // "Copy Files to Folder...": every checked file.
    void CopyToFolder();
    // "Move Files to Folder...": every checked file, the last file of a fully checked group
    // kept when last-file protection is on.
    void MoveToFolder();

private:
    // The folder to land in, ending in '/'; empty when there is none and the run ends.
    std::string Target(bool toVault) const;
    // The plan carried out with the tree's clean-up; the number of files copied or moved.
    int TransferAll(const PNodeArray& nodes, bool move, const std::string& target);

    ResultsWindow& window_;
    settings::Options& options_;
    OperationState& state_;
    CopyMoveServices services_;
};

}  // namespace zendrik::results
