/*
 * Shows the file system as a tree of tickable folders and files and turns the ticks into lists of
 * paths. Folders are read when needed: expanding a node or looking up a path calls populate, which
 * lists the folder once and then watches it, and refresh merges later changes. Volumes come in
 * separately through FollowVolumes, run at the start and again when the polled mount table
 * differs. A folder's tick follows its children, so it must be read before children are added or
 * removed.
 */
#include "search/folder_tree.h"

#include "base/accessibility/accessible_interfaces.h"

#include "search/folder_listing.h"
#include "base/widgets/shown_path.h"

#include <QDir>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace zendrik::search {

namespace {

// The path as raw bytes, because a file name need not be valid text; empty for Desktop, Computer
// and Network.
constexpr int kPathRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
// Set once a node's children have been read, so that expanding it again does not add them twice.
constexpr int kListedRole = Qt::UserRole + 2;

// File system types that live on another machine.
constexpr std::array kNetworkTypes = {"cifs",        "smb3",           "smbfs",          "nfs",
                                      "nfs4",        "sshfs",          "fuse.sshfs",     "davfs",
                                      "fuse.davfs2", "fuse.curlftpfs", "fuse.gvfsd-fuse"};

bool isNetworkVolume(const QStorageInfo& volume)
{
    // The whole type name is compared, so "nfs" does not cover "nfs4" and each variant needs its
    // own entry.
    const QByteArray type = volume.fileSystemType();
    return std::any_of(kNetworkTypes.begin(), kNetworkTypes.end(), [&](const char* t) { return type == t; });
}

bool isFolderKind(NodeKind kind)
{
    return kind != NodeKind::File;
}

constexpr int kMountTablePollMs = 2000;

QByteArray readMountTable()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

}  // namespace

std::vector<Volume> MountedVolumes()
{
    QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    // The root goes first, since findPath takes the first child of Computer as the root. The sort
    // is stable, so the other volumes keep the order Qt gave them.
    std::stable_sort(mounted.begin(), mounted.end(),
                     [](const QStorageInfo& a, const QStorageInfo& b) { return a.isRoot() && !b.isRoot(); });
    std::vector<Volume> volumes;
    for (const QStorageInfo& volume : mounted) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString device = QString::fromUtf8(volume.device());
        const QString label = volume.name().isEmpty() ? volume.displayName() : volume.name();
        volumes.push_back(
            {QFile::encodeName(volume.rootPath()).toStdString(),
             volume.isRoot() ? QStringLiteral("/ (%1)").arg(device) : QStringLiteral("%1 (%2)").arg(label, device),
             isNetworkVolume(volume)});
    }
    return volumes;
}

FolderTree::FolderTree(QWidget* parent, std::function<std::vector<Volume>()> volumes)
    : QTreeWidget(parent),
      volumes_(std::move(volumes))
{
    setObjectName(QStringLiteral("FolderTree"));
    // Read row by row with the tick of each: checked, mixed or empty.
    accessibility::ReadAsItemTree(this);
    setColumnCount(1);
    setHeaderLabel(QStringLiteral("File Name"));
    header()->setStretchLastSection(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);

    QTreeWidgetItem* root = addNode(nullptr, NodeKind::Desktop, QStringLiteral("Desktop"), {});
    addTopLevelItem(root);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QDir(documents).exists())
        documents_ = addNode(root, NodeKind::Documents, QDir(documents).dirName(),
                             QFile::encodeName(documents).toStdString());
    computer_ = addNode(root, NodeKind::Computer, QStringLiteral("Computer"), {});
    network_ = addNode(root, NodeKind::Network, QStringLiteral("Network"), {});
    computer_->setData(0, kListedRole, true);
    network_->setData(0, kListedRole, true);
    FollowVolumes();
    root->setExpanded(true);
    computer_->setExpanded(true);

    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Until the first expansion, collect and uncheck skip the network part; collapsing the
        // node later does not bring that back.
        if (item == network_)
            networkExpanded_ = true;
        populate(item);
    });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderTree::refresh);
    // Reading the small mount table is cheap; asking every volume for its state is not, and a
    // network volume that has gone away may keep such a question waiting.
    mountTable_ = readMountTable();
    mountTableTimer_.setInterval(kMountTablePollMs);
    connect(&mountTableTimer_, &QTimer::timeout, this, &FolderTree::followMountTable);
    mountTableTimer_.start();
}

void FolderTree::followMountTable()
{
    QByteArray table = readMountTable();
    if (table == mountTable_)
        return;
    mountTable_ = std::move(table);
    FollowVolumes();
}

void FolderTree::FollowVolumes()
{
    const std::vector<Volume> volumes = volumes_();
    const auto parentOf = [this](const Volume& volume) { return volume.network ? network_ : computer_; };
    const auto childAt = [](const QTreeWidgetItem* parent, const std::string& mount) -> QTreeWidgetItem* {
        for (int i = 0; i < parent->childCount(); ++i)
            if (path(parent->child(i)) == mount)
                return parent->child(i);
        return nullptr;
    };
    // A volume that stays keeps its node as it is: expanded, listed, checked.
    for (QTreeWidgetItem* parent : {computer_, network_})
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            // Taken from the last child down, so a removal does not shift the indexes still to
            // come. A mount point that changed between local and network loses its node here and
            // gets a new one under the other parent.
            const std::string mount = path(parent->child(i));
            if (std::none_of(volumes.begin(), volumes.end(), [&](const Volume& volume) {
                    return volume.mountPoint == mount && parentOf(volume) == parent;
                }))
                delete parent->takeChild(i);
        }
    // Where the next new node goes under each parent. With / and /data shown and /, /mnt and /data
    // mounted, / sets the next place to 1, /mnt is inserted there, and /data is then found at 2.
    int computerNext = 0, networkNext = 0;
    for (const Volume& volume : volumes) {
        QTreeWidgetItem* parent = parentOf(volume);
        int& next = volume.network ? networkNext : computerNext;
        QTreeWidgetItem* item = childAt(parent, volume.mountPoint);
        if (!item) {
            item = addNode(nullptr, volume.network ? NodeKind::Share : NodeKind::Folder, volume.text,
                           volume.mountPoint);
            parent->insertChild(next, item);
        }
        item->setText(0, volume.text);
        next = parent->indexOfChild(item) + 1;
    }
}

QTreeWidgetItem* FolderTree::addNode(QTreeWidgetItem* parent, NodeKind kind, const QString& text,
                                     const std::string& path, bool checked)
{
    // With a null parent the item belongs to nobody until the caller inserts it. Only folders and
    // files get a check box; a folder's is tri-state and follows its children.
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kPathRole, QByteArray::fromStdString(path));
    item->setData(0, kKindRole, static_cast<int>(kind));
    item->setToolTip(0, path.empty() ? text : results::ShownPath(path));
    const bool checkable = kind == NodeKind::Folder || kind == NodeKind::File;
    const Qt::ItemFlags box = kind == NodeKind::Folder ? Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate
                                                       : Qt::ItemIsUserCheckable;
    // Qt makes new items checkable by default, so the flag has to be taken away from the other
    // kinds; fullyChecked, collect and uncheck tell them apart by it.
    item->setFlags(checkable ? item->flags() | box : item->flags() & ~box);
    if (checkable)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // An unread folder shows the expand arrow although it has no children yet; without the arrow
    // the user would have nothing to click to get it read.
    if (isFolderKind(kind) && kind != NodeKind::Desktop)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

// New entries of a fully checked folder are checked too.
bool FolderTree::fullyChecked(const QTreeWidgetItem* item)
{
    return (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked;
}

NodeKind FolderTree::kind(const QTreeWidgetItem* item)
{
    return static_cast<NodeKind>(item->data(0, kKindRole).toInt());
}

std::string FolderTree::path(const QTreeWidgetItem* item)
{
    return item->data(0, kPathRole).toByteArray().toStdString();
}

void FolderTree::populate(QTreeWidgetItem* item)
{
    if (item->data(0, kListedRole).toBool() || path(item).empty())
        return;
    item->setData(0, kListedRole, true);
    const std::string folder = path(item);
    // Read before the first child is added, as the folder's own tick is worked out from its
    // children from then on.
    const bool checked = fullyChecked(item);
    for (const FolderEntry& entry : ListFolder(folder))
        addNode(item, entry.folder ? NodeKind::Folder : NodeKind::File, results::ShownPath(entry.name),
                ChildPath(folder, entry.name), checked);
    // An empty or unreadable folder loses its arrow, which comes back by itself if refresh adds a
    // child.
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    watcher_.addPath(QFile::decodeName(QByteArray::fromStdString(folder)));
}

// A listed folder changed on disk: gone entries leave, new ones appear in their place, and the
// others are not touched, so they keep their contents, expansion, check marks and selection.
void FolderTree::refresh(const QString& changed)
{
    const std::string folder = QFile::encodeName(changed).toStdString();
    const QList<QTreeWidgetItem*> matches = findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    const auto found = std::find_if(matches.begin(), matches.end(), [&](const QTreeWidgetItem* item) {
        return path(item) == folder && item->data(0, kListedRole).toBool();
    });
    if (found == matches.end())
        return;
    QTreeWidgetItem* item = *found;
    // Taken before any child goes: once the only unchecked child is deleted, the rest would make
    // the folder look fully checked and new entries would be ticked.
    const bool checked = fullyChecked(item);
    const std::vector<FolderEntry> entries = ListFolder(folder);
    std::unordered_set<std::string> listed;
    for (const FolderEntry& entry : entries)
        listed.insert(ChildPath(folder, entry.name));
    for (int i = item->childCount() - 1; i >= 0; --i)
        if (!listed.contains(path(item->child(i))))
            delete item->child(i);
    // What is left stands in the listing's order: new entries go in between.
    std::unordered_set<std::string> shown;
    for (int i = 0; i < item->childCount(); ++i)
        shown.insert(path(item->child(i)));
    int position = 0;
    for (const FolderEntry& entry : entries) {
        const std::string child = ChildPath(folder, entry.name);
        // With a and c shown and a, b, c listed, a moves the position to 1, b is inserted there,
        // and c matches at 2.
        if (position < item->childCount() && path(item->child(position)) == child) {
            ++position;
        } else if (!shown.contains(child)) {
            item->insertChild(position++, addNode(nullptr, entry.folder ? NodeKind::Folder : NodeKind::File,
                                                  results::ShownPath(entry.name), child, checked));
        }
    }
}

QTreeWidgetItem* FolderTree::findPath(const std::string& wanted)
{
    // Goes down one path component at a time and lists each folder on the way, so a node is found
    // even if its parents were never expanded. For /usr/share/ it looks for /usr, then /usr/share.
    // The node returned belongs to the tree and may be deleted by a later refresh or
    // FollowVolumes.
    QTreeWidgetItem* item = computer_->child(0);  // the file system root
    if (!item || wanted.empty() || wanted[0] != '/')
        return nullptr;
    size_t start = 1;
    while (start < wanted.size()) {
        // The last component may have no slash after it; find then gives npos, which the minimum
        // turns into the length of the path.
        const size_t end = std::min(wanted.find('/', start), wanted.size());
        const std::string prefix = wanted.substr(0, end);
        populate(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (path(item->child(i)) == prefix)
                next = item->child(i);
        if (!next)
            return nullptr;
        item = next;
        start = end + 1;
    }
    populate(item);
    return item;
}

void FolderTree::CreateFileList(std::vector<std::string>* folders, std::vector<std::string>* files) const
{
    collect(invisibleRootItem(), folders, files);
}

void FolderTree::collect(const QTreeWidgetItem* item, std::vector<std::string>* folders,
                         std::vector<std::string>* files) const
{
    // A checked folder stands for everything in it, so its children are not visited. With /a
    // partly checked and its folder /a/b and file /a/c.txt checked, folders gets /a/b and files
    // gets /a/c.txt.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        const NodeKind k = kind(child);
        if ((k == NodeKind::Network || k == NodeKind::Share) && !networkExpanded_)
            continue;
        const bool checkable = child->flags() & Qt::ItemIsUserCheckable;
        // Nodes without a check box count as partly checked, so the walk passes through them to
        // what lies below.
        const Qt::CheckState state = checkable ? child->checkState(0) : Qt::PartiallyChecked;
        if (state == Qt::Checked) {
            // Either list may be null when the caller does not want it.
            std::vector<std::string>* list = k == NodeKind::File ? files : folders;
            if (list)
                list->push_back(path(child));
        } else if (state == Qt::PartiallyChecked && isFolderKind(k)) {
            collect(child, folders, files);
        }
    }
}

void FolderTree::ResetFolderSelection()
{
    setUpdatesEnabled(false);
    const QList<QTreeWidgetItem*> all = findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : all)
        item->setExpanded(item == desktop() || item == computer_);
    uncheck(desktop());
    setUpdatesEnabled(true);
}

void FolderTree::uncheck(QTreeWidgetItem* item)
{
    if (item->flags() & Qt::ItemIsUserCheckable) {
        item->setCheckState(0, Qt::Unchecked);  // the tri-state tracking carries it down
        return;
    }
    // collect passes over the network in this state as well, so nothing there needs clearing.
    if (item == network_ && !networkExpanded_)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        uncheck(item->child(i));
}

}  // namespace zendrik::search
