#pragma once
// The folder picker's tree: "Desktop" at the root with the documents folder, "Computer" (the
// file system root and every mounted volume) and "Network" (the network mounts). Folders and
// files below carry tri-state check boxes: checking a folder checks everything below it, and
// a folder whose contents are partly checked shows the mixed state. The top nodes, the
// documents folder itself and the network shares carry none. Folders are listed when first
// expanded and followed while the tree lives; Network is never listed nor walked until the
// user has expanded it once. Volumes mounted and unmounted meanwhile come and go under
// Computer and Network.

#include <QFileSystemWatcher>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace zendrik::search {

enum class NodeKind { Desktop, Documents, Computer, Network, Share, Folder, File };

// A mounted volume as the tree shows it.
struct Volume {
    std::string mountPoint;  // bytes
    QString text;            // label and device
    bool network = false;    // lives on another machine: shown under Network
};

// The volumes mounted now, the file system root first.
std::vector<Volume> MountedVolumes();

class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr, std::function<std::vector<Volume>()> volumes = MountedVolumes);

    // The checked folders and files: a fully checked node is one entry, a mixed one is entered.
    void CreateFileList(std::vector<std::string>* folders, std::vector<std::string>* files) const;
    // Everything unchecked and collapsed, only Computer expanded.
    void ResetFolderSelection();

    QTreeWidgetItem* desktop() const { return topLevelItem(0); }
    QTreeWidgetItem* computer() const { return computer_; }
    QTreeWidgetItem* network() const { return network_; }
    bool networkExpanded() const { return networkExpanded_; }
    // The node of a path below Computer, listing the folders on the way and the node's own
    // contents; nullptr when absent.
    QTreeWidgetItem* findPath(const std::string& path);

    // Reads the volumes again: new ones appear, gone ones leave with their contents, the others
    // stay as they were, check marks and all. Runs by itself when the mount table changes.
    void FollowVolumes();

    static NodeKind kind(const QTreeWidgetItem* item);
    static std::string path(const QTreeWidgetItem* item);

private:
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, NodeKind kind, const QString& text, const std::string& path,
                             bool checked = false);
    static bool fullyChecked(const QTreeWidgetItem* item);
    void populate(QTreeWidgetItem* item);
    void followMountTable();
    void refresh(const QString& folder);
    void collect(const QTreeWidgetItem* item, std::vector<std::string>* folders, std::vector<std::string>* files) const;
    void uncheck(QTreeWidgetItem* item);

    QTreeWidgetItem* documents_ = nullptr;
    QTreeWidgetItem* computer_ = nullptr;
    QTreeWidgetItem* network_ = nullptr;
    bool networkExpanded_ = false;
    QFileSystemWatcher watcher_;
    std::function<std::vector<Volume>()> volumes_;
    QTimer mountTableTimer_;
    QByteArray mountTable_;
};

}  // namespace zendrik::search
