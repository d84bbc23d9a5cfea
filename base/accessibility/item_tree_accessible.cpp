/*
 * Presents a tree view as a flat table: a row of column headers, then the rows now shown, whatever
 * their depth. Cells are made on demand by child, registered with Qt and remembered in cells_ by
 * their number; rows_ caches the shown rows. Both hold only until the rows change: ShownRowsWatch
 * then drops the cells at once, and the next call of shownRows walks the tree again. Lookups by
 * point, focus or selection first find the shown row and then go through child, so they all share
 * the same cells.
 */
#include "base/accessibility/item_tree_accessible.h"

#include <QHeaderView>
#include <QTreeView>

#include <functional>

namespace zendrik::accessibility {

// Tells when the shown rows may have changed: rows came or went, a group opened or closed.
// The cells of the rows shown until then are let go of at once, so that no reader meets a cell
// of a row that is gone.
class ShownRowsWatch : public QObject {
public:
    // A child of the tree, so it goes with the tree if the interface has not deleted it before.
    // The callback reaches into the interface, which therefore must not go before the watch does.
    ShownRowsWatch(QTreeView& tree, std::function<void()> forget) : QObject(&tree), forget_(std::move(forget))
    {
        const auto mark = [this] {
            changed = true;
            forget_();
        };
        connect(&tree, &QTreeView::expanded, this, mark);
        connect(&tree, &QTreeView::collapsed, this, mark);
        if (QAbstractItemModel* model = tree.model()) {
            connect(model, &QAbstractItemModel::rowsInserted, this, mark);
            connect(model, &QAbstractItemModel::rowsRemoved, this, mark);
            connect(model, &QAbstractItemModel::rowsMoved, this, mark);
            connect(model, &QAbstractItemModel::layoutChanged, this, mark);
            connect(model, &QAbstractItemModel::modelReset, this, mark);
        }
    }

    // Starts true so that the first query fills the list of rows.
    bool changed = true;

private:
    std::function<void()> forget_;
};

namespace {

QAccessibleInterface* TreeOf(QTreeView* tree)
{
    return tree ? QAccessible::queryAccessibleInterface(tree) : nullptr;
}

// What a header and a cell answer alike: a leaf of the tree, in the tree's window, its text
// its own to tell.
class TreeLeafAccessible : public QAccessibleInterface {
public:
    explicit TreeLeafAccessible(QTreeView* tree) : tree_(tree) {}

    // With no QObject behind it, a cell is known to Qt only by the id it gets when child registers
    // it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return tree_ ? tree_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return TreeOf(tree_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Turns null when the tree is destroyed; a cell still held by then reports itself invalid
    // instead of reaching for the tree.
    QPointer<QTreeView> tree_;
};

// A column header: its caption.
class HeaderCellAccessible : public TreeLeafAccessible {
public:
    HeaderCellAccessible(QTreeView* tree, int column) : TreeLeafAccessible(tree), column_(column) {}

    bool isValid() const override { return tree_ && column_ < tree_->model()->columnCount(tree_->rootIndex()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && tree_
                   ? tree_->model()->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString()
                   : QString();
    }
    QRect rect() const override
    {
        if (!tree_)
            return {};
        const QHeaderView* header = tree_->header();
        // The section's position already takes horizontal scrolling into account. A section at
        // 120, 80 wide, in a header whose left edge is at 300 on the screen, yields a rectangle
        // from 420 with width 80.
        const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                            header->height());
        return section.translated(header->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A hidden header is reported as invisible but keeps its place in the numbering, so cell
        // numbers do not depend on it.
        state.invisible = !tree_ || tree_->isHeaderHidden();
        return state;
    }

private:
    int column_;
};

// A cell of a shown row.
class ItemCellAccessible : public TreeLeafAccessible,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    ItemCellAccessible(QTreeView* tree, const QModelIndex& index) : TreeLeafAccessible(tree), index_(index) {}

    bool isValid() const override { return tree_ && index_.isValid(); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            // The model may offer a text meant for speech; where that is empty, the displayed text
            // is read.
            const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
        }
        if (t == QAccessible::Description)
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect is relative to the viewport, not to the tree with its header and frame, hence
        // the viewport's mapping.
        return tree_->visualRect(index_).translated(tree_->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A row scrolled out of view is still a child of the table, only invisible.
        state.invisible = !tree_->viewport()->rect().intersects(tree_->visualRect(index_));
        const Qt::ItemFlags flags = index_.flags();
        state.disabled = !(flags & Qt::ItemIsEnabled);
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.selected = tree_->selectionModel()->isSelected(index_);
        }
        state.focused = tree_->hasFocus() && tree_->currentIndex() == index_;
        // No value for this role means the cell has no check box, which differs from an unticked
        // one.
        const QVariant check = index_.data(Qt::CheckStateRole);
        if (check.isValid()) {
            state.checkable = true;
            state.checked = check.value<Qt::CheckState>() == Qt::Checked;
            state.checkStateMixed = check.value<Qt::CheckState>() == Qt::PartiallyChecked;
        }
        // Expansion is reported on the first column alone, so a row does not announce it once per
        // cell.
        if (index_.column() == 0 && index_.model()->hasChildren(index_)) {
            state.expandable = true;
            state.expanded = tree_->isExpanded(index_);
            state.collapsed = !state.expanded;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && tree_->selectionModel()->isSelected(index_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // Children numbered below the column count are the headers, so the column itself is the
        // header's number.
        QAccessibleInterface* tree = TreeOf(tree_);
        return tree && isValid() ? QList<QAccessibleInterface*>{tree->child(index_.column())}
                                 : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override
    {
        // The cast relies on the tree answering with the ItemTreeAccessible that made this cell.
        // The result is -1 once the tree is gone or the row is no longer shown.
        auto* tree = static_cast<ItemTreeAccessible*>(TreeOf(tree_));
        return tree ? tree->shownRow(index_) : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return TreeOf(tree_); }

    QStringList actionNames() const override
    {
        QStringList names;
        if (!isValid())
            return names;
        // The box must be one the user may change and must also exist; either condition alone does
        // not offer the action.
        if ((index_.flags() & Qt::ItemIsUserCheckable) && index_.data(Qt::CheckStateRole).isValid())
            names << toggleAction();
        if (index_.column() == 0 && index_.model()->hasChildren(index_))
            names << (tree_->isExpanded(index_) ? kCollapse : kExpand);
        names << setFocusAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (!isValid())
            return;
        // The list is consulted again because a caller may ask for a toggle this cell does not
        // offer.
        if (action == toggleAction() && actionNames().contains(action)) {
            // As a click on the box: a mixed or empty box becomes ticked, a ticked one empty.
            const bool ticked = index_.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            tree_->model()->setData(index_, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        } else if (action == kExpand) {
            tree_->expand(index_);
        } else if (action == kCollapse) {
            tree_->collapse(index_);
        } else if (action == setFocusAction()) {
            // The cell becomes current first, so that the focus arrives on it and not on the cell
            // that was current before.
            tree_->setCurrentIndex(index_);
            tree_->setFocus(Qt::OtherFocusReason);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == toggleAction())
            return {QStringLiteral("Space")};
        if (action == kExpand)
            return {QStringLiteral("Right")};
        if (action == kCollapse)
            return {QStringLiteral("Left")};
        return {};
    }

private:
    // actionNames, doAction and keyBindingsForAction must agree on these exact strings, as actions
    // are matched by name.
    static inline const QString kExpand = QStringLiteral("Expand");
    static inline const QString kCollapse = QStringLiteral("Collapse");

    // Persistent, so it follows its row when others are inserted or removed, and turns invalid
    // when the row itself is removed.
    QPersistentModelIndex index_;
};

}  // namespace

ItemTreeAccessible::ItemTreeAccessible(QTreeView* tree)
    : QAccessibleWidget(tree, QAccessible::Tree),
      watch_(new ShownRowsWatch(*tree, [this] { forgetCells(); }))
{
}

ItemTreeAccessible::~ItemTreeAccessible()
{
    delete watch_;  // with the tree still there; never after the interface
    forgetCells();
}

QTreeView& ItemTreeAccessible::tree() const
{
    return *static_cast<QTreeView*>(widget());
}

void ItemTreeAccessible::forgetCells() const
{
    // Deleting by id frees the interface and retires the id, so the map has to be emptied along
    // with it.
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

const std::vector<QPersistentModelIndex>& ItemTreeAccessible::shownRows() const
{
    // With the watch gone nothing would report a change, so the rows are then collected anew at
    // each call.
    if (watch_ && !watch_->changed)
        return rows_;
    if (watch_)
        watch_->changed = false;
    // Cells are numbered by the rows shown: a change renumbers them, so they are made anew.
    forgetCells();
    rows_.clear();
    const QAbstractItemModel* model = tree().model();
    // indexBelow steps to the next row down, into open groups and past the contents of closed
    // ones. An open group A with two files followed by a closed group B with three gives four
    // rows: A, its two files, B.
    for (QModelIndex row = model ? model->index(0, 0, tree().rootIndex()) : QModelIndex(); row.isValid();
         row = tree().indexBelow(row))
        rows_.emplace_back(row);
    return rows_;
}

int ItemTreeAccessible::shownRow(const QModelIndex& index) const
{
    const auto& rows = shownRows();
    // rows_ holds first-column indexes, so a cell of another column has to be reduced to its row's
    // first cell before comparing.
    const QModelIndex first = index.siblingAtColumn(0);
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row] == first)
            return int(row);
    return -1;
}

QModelIndex ItemTreeAccessible::indexAt(int row, int column) const
{
    const auto& rows = shownRows();
    // Rows count from the first shown row; the header row is not among them.
    if (row < 0 || size_t(row) >= rows.size() || column < 0 || column >= columnCount())
        return {};
    // The sibling call needs the row's number within its parent, which is not its position in the
    // shown list.
    return rows[size_t(row)].sibling(rows[size_t(row)].row(), column);
}

int ItemTreeAccessible::columnCount() const
{
    return tree().model() ? tree().model()->columnCount(tree().rootIndex()) : 0;
}

int ItemTreeAccessible::rowCount() const
{
    return int(shownRows().size());
}

int ItemTreeAccessible::childCount() const
{
    // The extra row is the headers. Four shown rows and three columns make 15 children: 0 to 2 are
    // headers, 3 to 14 are cells.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* ItemTreeAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    shownRows();  // first, for it may forget the cells
    // A cell made earlier is handed out again, so a reader gets the same object for the same
    // number until the rows change.
    if (const auto known = cells_.constFind(index); known != cells_.constEnd())
        return QAccessible::accessibleInterface(*known);
    // With three columns, child 7 is 7 / 3 - 1 = row 1 and 7 % 3 = column 1: the second cell of
    // the second shown row.
    QAccessibleInterface* cell = index < columns
                                     ? static_cast<QAccessibleInterface*>(new HeaderCellAccessible(&tree(), index))
                                     : new ItemCellAccessible(&tree(), indexAt(index / columns - 1, index % columns));
    // Registration hands the cell to Qt's cache, which keeps it until forgetCells deletes it by
    // this id.
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int ItemTreeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Searches only the cells already made and creates none; an interface that is not among them
    // gives -1.
    for (auto cell = cells_.constBegin(); cell != cells_.constEnd(); ++cell)
        if (QAccessible::accessibleInterface(cell.value()) == child)
            return cell.key();
    return -1;
}

QAccessibleInterface* ItemTreeAccessible::cellAt(int row, int column) const
{
    // The reverse of the split in child: row 1, column 1 of three columns is (1 + 1) * 3 + 1 = 7.
    return child((row + 1) * columnCount() + column);
}

QAccessibleInterface* ItemTreeAccessible::childAt(int x, int y) const
{
    const QModelIndex index = tree().indexAt(tree().viewport()->mapFromGlobal(QPoint(x, y)));
    const int row = index.isValid() ? shownRow(index) : -1;
    return row < 0 ? nullptr : cellAt(row, index.column());
}

QAccessibleInterface* ItemTreeAccessible::focusChild() const
{
    const QModelIndex current = tree().currentIndex();
    // Without the keyboard focus on the tree itself, its current cell is not reported as focused.
    const int row = tree().hasFocus() && current.isValid() ? shownRow(current) : -1;
    return row < 0 ? nullptr : cellAt(row, current.column());
}

void* ItemTreeAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QList<QAccessibleInterface*> ItemTreeAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // The selection may include cells inside closed groups. They have no shown row and are left
    // out.
    for (const QModelIndex& index : tree().selectionModel()->selectedIndexes())
        if (const int row = shownRow(index); row >= 0)
            cells << cellAt(row, index.column());
    return cells;
}

int ItemTreeAccessible::selectedCellCount() const
{
    // Counted from the filtered list, so the number agrees with what selectedCells returns.
    return int(selectedCells().size());
}

QList<int> ItemTreeAccessible::selectedRows() const
{
    QList<int> rows;
    // Qt lists a row here only when all its columns are selected, so a single selected cell does
    // not make its row count.
    for (const QModelIndex& index : tree().selectionModel()->selectedRows())
        if (const int row = shownRow(index); row >= 0)
            rows << row;
    return rows;
}

int ItemTreeAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QString ItemTreeAccessible::columnDescription(int column) const
{
    return tree().model() ? tree().model()->headerData(column, Qt::Horizontal).toString() : QString();
}

bool ItemTreeAccessible::isRowSelected(int row) const
{
    const QModelIndex index = indexAt(row, 0);
    // The selection model wants the row within its parent. In the example of A, two files and B,
    // shown row 3 is B, which is row 1 at the top level.
    return index.isValid() && tree().selectionModel()->isRowSelected(index.row(), index.parent());
}

bool ItemTreeAccessible::selectRow(int row)
{
    const QModelIndex index = indexAt(row, 0);
    if (!index.isValid())
        return false;
    // Replaces the whole selection and also makes the row current.
    tree().selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

bool ItemTreeAccessible::unselectRow(int row)
{
    const QModelIndex index = indexAt(row, 0);
    if (!index.isValid())
        return false;
    // Takes only this row out of the selection and leaves the current cell where it is.
    tree().selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

void ItemTreeAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Whatever the event describes, the whole list is marked stale; the cells themselves are
    // dropped at the next call of shownRows.
    if (watch_)
        watch_->changed = true;
}

}  // namespace zendrik::accessibility
