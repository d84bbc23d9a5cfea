/*
 * Presents a ResultTree to Qt's views without copying it: an index carries a ResultNode pointer,
 * and row and parent are read from the node itself. Filling and clearing reset the model.
 * Removing, sorting and bulk checking run inside an UpdateBracket, which turns them into one
 * layout change and remaps the persistent indexes through their nodes. A toggle by the user goes
 * through setData() and announces a single cell. As indexes hold raw pointers, nodes removed in a
 * bracket are kept until the views have heard of the change.
 */
#include "results/qt/result_model.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <unordered_set>

#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_notifier.h"
#include "results/core/node_texts.h"
#include "results/core/shown_numbers.h"
#include "base/settings/options_value.h"
#include "base/widgets/shown_path.h"

namespace zendrik::results {
namespace {

// Short date, a blank and the long time, the time left out at midnight. The locale's long time
// would name the present time zone, which need not be the file's, so its zone is dropped.
QString dateText(int32_t age)
{
    // An age that does not unpack to a date gives an empty text, so the cell stays blank.
    const auto moment = UnpackDosDateTime(age);
    if (!moment)
        return {};
    const QLocale locale;
    const QString date = locale.toString(QDate(moment->year, moment->month, moment->day), QLocale::ShortFormat);
    if (moment->IsMidnight())
        return date;
    // The pattern takes the blanks before the zone letters too: "HH:mm:ss t" becomes "HH:mm:ss". A
    // zone at the front leaves a leading blank, which trimmed() removes.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return date + QLatin1Char(' ') + locale.toString(QTime(moment->hour, moment->minute, moment->second), timeFormat);
}

// The column captions, in column order.
constexpr std::string_view kCaptions[ResultColumnCount] = {"CONST_FileName", "CONST_FileSize", "CONST_FileType",
                                                           "CONST_FileDateModified", "CONST_Folder"};

}  // namespace

ResultModel::ResultModel(const settings::Options& options, QObject* parent, QAbstractFileIconProvider* iconProvider)
    : QAbstractItemModel(parent),
      options_(options),
      icons_(iconProvider)
{
    connect(&lang::LanguageNotifier::instance(), &lang::LanguageNotifier::languageChanged, this, [this] {
        emit headerDataChanged(Qt::Horizontal, 0, ResultColumnCount - 1);
        // With no groups rowCount() - 1 would be -1 and both indexes invalid. Only column 0 of the
        // top level is announced, the cells that hold the group headers.
        if (!tree_.Empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
    });
}

ResultModel::~ResultModel() = default;

ResultModel::UpdateBracket::UpdateBracket(ResultModel& model) : model_(model)
{
    model_.beginBulk();
}

// Runs on every way out of the scope, an exception included, so the depth raised by beginBulk() is
// lowered again.
ResultModel::UpdateBracket::~UpdateBracket()
{
    model_.endBulk();
}

void ResultModel::beginBulk()
{
    // Only the call that raises the depth from 0 to 1 goes on. A nested bracket finds 1 or more
    // and merely counts.
    if (bulkDepth_++ > 0)
        return;
    emit layoutAboutToBeChanged();
    // Must precede the tree operation: the pointers saved below and those inside the views'
    // indexes have to stay usable until endBulk() has sorted out which nodes left.
    tree_.HoldFreedNodes();
    // Taken after the signal: views and selection models keep their state in persistent indexes then.
    bulkPersistent_ = persistentIndexList();
    // Runs parallel to bulkPersistent_: entry i is the node that persistent index i stood for
    // before the change.
    bulkNodes_.clear();
    bulkNodes_.reserve(size_t(bulkPersistent_.size()));
    for (const QModelIndex& index : std::as_const(bulkPersistent_))
        bulkNodes_.push_back(nodeAt(index));
}

void ResultModel::endBulk()
{
    // Inner brackets end here; with two nested, the depth goes from 2 to 1 and the remapping waits
    // for the outer one.
    if (--bulkDepth_ > 0)
        return;
    // Collected as a set because each persistent index is looked up in it.
    const std::unordered_set<const ResultNode*> gone(tree_.HeldNodes().begin(), tree_.HeldNodes().end());
    QModelIndexList moved;
    moved.reserve(bulkPersistent_.size());
    for (qsizetype i = 0; i < bulkPersistent_.size(); ++i) {
        const ResultNode* node = bulkNodes_[size_t(i)];
        // A node that left maps to an invalid index. Any other gets its present row, so a node
        // sorted from row 4 to row 0 takes its index along, in the same column. This relies on
        // node.row being up to date when the bracket ends.
        moved.push_back(!node || gone.contains(node) ? QModelIndex() : indexOf(*node, bulkPersistent_[i].column()));
    }
    // Old and new indexes are paired by position, hence an entry in `moved` even for a removed
    // node. It has to happen before layoutChanged(), when views read their persistent indexes
    // again.
    changePersistentIndexList(bulkPersistent_, moved);
    bulkPersistent_.clear();
    bulkNodes_.clear();
    emit layoutChanged();
    // Only now has every view let go of the nodes that left.
    tree_.ReleaseHeldNodes();
}

void ResultModel::BuildResultGroups(SearchOutcome& outcome)
{
    // A reset rather than a bracket: no old row has a successor, and indexes given out earlier
    // carry pointers into the old tree, so views must drop them all.
    beginResetModel();
    tree_.Clear();
    zendrik::BuildResultGroups(tree_, outcome);
    endResetModel();
}

void ResultModel::clearResults()
{
    beginResetModel();
    tree_.Clear();
    endResetModel();
}

ResultNode* ResultModel::nodeAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ResultNode*>(index.internalPointer()) : nullptr;
}

// Trusts node.row, so it holds only for a node that is in the tree and numbered.
QModelIndex ResultModel::indexOf(const ResultNode& node, int column) const
{
    return createIndex(node.row, column, &node);
}

void ResultModel::removeFileNodes(std::span<ResultNode* const> files, OperationState& state)
{
    UpdateBracket bracket(*this);
    zendrik::RemoveFileNodes(tree_, files, state);
}

void ResultModel::DeleteSingleFileGroups(OperationState& state)
{
    {
        // The inner scope closes the bracket first, so that listeners to statisticsChanged() find
        // the layout change finished, unless an outer bracket is still open.
        UpdateBracket bracket(*this);
        zendrik::DeleteSingleFileGroups(tree_, state);
    }
    emit statisticsChanged();
}

void ResultModel::ClearAllChecks()
{
    UpdateBracket bracket(*this);
    UncheckAllFiles(tree_);
}

void ResultModel::UncheckGroupFiles(ResultNode& node)
{
    UpdateBracket bracket(*this);
    zendrik::UncheckGroupFiles(node);
}

void ResultModel::setChecks(std::span<ResultNode* const> files, bool checked)
{
    // Sends no checkToggled(); that signal comes from setData() alone.
    UpdateBracket bracket(*this);
    SetChecks(files, checked);
}

void ResultModel::SortTreeEx(int column, SortDirection direction)
{
    UpdateBracket bracket(*this);
    zendrik::SortTreeEx(tree_, column, direction);
}

void ResultModel::setChecksLocked(bool locked)
{
    // Nothing is emitted: flags() reads the lock each time it is asked.
    checksLocked_ = locked;
}

QModelIndex ResultModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ResultColumnCount)
        return {};
    // Top-level rows are the groups. A row past the end gives an invalid index, here and for the
    // children below.
    if (!parent.isValid())
        return row < int(tree_.Groups().size()) ? createIndex(row, column, tree_.Groups()[size_t(row)]) : QModelIndex();
    const ResultNode* owner = nodeAt(parent);
    // By Qt's convention only column 0 has children; rowCount() applies the same test, and the two
    // must agree.
    if (parent.column() != 0 || !owner->IsGroup())
        return {};
    const auto& children = static_cast<const GroupNode*>(owner)->children;
    return row < int(children.size()) ? createIndex(row, column, children[size_t(row)]) : QModelIndex();
}

QModelIndex ResultModel::parent(const QModelIndex& child) const
{
    const ResultNode* node = nodeAt(child);
    if (!node || node->IsGroup())
        return {};
    // Column 0 by default, matching the parent that index() accepts for file rows.
    return indexOf(*node->parent);
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(tree_.Groups().size());
    const ResultNode* node = nodeAt(parent);
    if (parent.column() != 0 || !node->IsGroup())
        return 0;
    return int(static_cast<const GroupNode*>(node)->children.size());
}

int ResultModel::columnCount(const QModelIndex&) const
{
    return ResultColumnCount;
}

QVariant ResultModel::displayText(const ResultNode& node, int column) const
{
    // Tested first because everything below reads the record.
    if (!node.record)
        return QStringLiteral("ERROR");
    const FileData& r = *node.record;
    // A group shows its header in the name column only; ResultView::drawRow() counts on the other
    // cells being empty when it runs the text across them.
    if (r.kind == kindGroupHeader)
        return column == colName ? QString::fromStdString(GroupHeaderText(static_cast<const GroupNode&>(node)))
                                 : QVariant();
    switch (column) {
    case colName:
        return ShownPath(r.Name);
    case colSize:
        return QString::fromStdString(ShownByteSize(r.Size));
    case colType:
        return ShownPath(r.Ext());
    case colDate:
        return dateText(r.Age);
    default:
        return ShownPath(r.Dir());
    }
}

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    const ResultNode* node = nodeAt(index);
    if (!node)
        return {};
    // The tooltip, check box and icon belong to file rows alone; for a group they are an empty
    // QVariant, which draws nothing.
    const bool isFile = node->kind == kindDuplicate;
    const settings::ResultColours& colours = options_.value().colours;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(*node, index.column());
    case Qt::ToolTipRole:
        return isFile ? QVariant(QString::fromStdString(NodeHintText(*node))) : QVariant();
    case Qt::CheckStateRole:
        return isFile && index.column() == colName ? QVariant(node->checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DecorationRole:
        // The icon is looked up by full path and extension, so a record lacking its name or folder
        // gets none.
        if (isFile && index.column() == colName && node->record && !node->record->Name.empty() &&
            !node->record->Dir().empty())
            return icons_.iconFor(node->record->FullPath(), node->record->Ext());
        return {};
    case Qt::ForegroundRole:
        return node->parent ? colours.fileText : colours.groupText;
    case Qt::BackgroundRole:
        // A node that is neither a duplicate nor a group keeps the view's own background.
        return isFile            ? QVariant(colours.fileBackground)
               : node->IsGroup() ? QVariant(colours.groupBackground)
                                 : QVariant();
    default:
        return {};
    }
}

bool ResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    ResultNode* node = nodeAt(index);
    // flags() returns no flags for an invalid index, so this test also guards the use of `node`
    // below. It refuses group rows, other columns and locked checks too.
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    node->checked = value.value<Qt::CheckState>() == Qt::Checked;
    // The cell is announced before checkToggled(), so listeners to that signal find the node
    // already changed.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkToggled(node);
    return true;
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const
{
    const ResultNode* node = nodeAt(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node->kind == kindDuplicate) {
        flags |= Qt::ItemNeverHasChildren;
        // Leaving out the flag is what locks the box: the check state is still shown, but
        // setData() refuses to change it.
        if (index.column() == colName && !checksLocked_)
            flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ResultColumnCount)
        return {};
    // Looked up at each request, so the headerDataChanged() sent on a language change is enough to
    // renew the captions.
    return lang::qLangConst(kCaptions[section]);
}

void ResultModel::sort(int column, Qt::SortOrder order)
{
    SortTreeEx(column, order == Qt::AscendingOrder ? SortDirection::sdAscending : SortDirection::sdDescending);
}

}  // namespace zendrik::results
