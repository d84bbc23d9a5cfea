#pragma once
// A tree view read as a screen reader needs it (the result tree, the folder picker): a tree
// whose children are its column headers and then its shown rows' cells, numbered as Qt's
// views number them in their events. Each cell reads its own column's text and tells its
// check box as the states checkable, checked and mixed, its expansion as expandable and
// expanded; its actions tick (Toggle), open and close (Expand, Collapse) and focus it.

#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

#include <vector>

class QTreeView;

namespace zendrik::accessibility {

class ShownRowsWatch;

class ItemTreeAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ItemTreeAccessible(QTreeView* tree);
    ~ItemTreeAccessible() override;

    QAccessible::Role role() const override { return QAccessible::Tree; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The shown row of the index, counted from 0 below the header; -1 when it is not shown.
    int shownRow(const QModelIndex& index) const;
    QTreeView& tree() const;

private:
    QModelIndex indexAt(int row, int column) const;
    const std::vector<QPersistentModelIndex>& shownRows() const;
    void forgetCells() const;

    QPointer<ShownRowsWatch> watch_;
    mutable std::vector<QPersistentModelIndex> rows_;
    mutable QHash<int, QAccessible::Id> cells_;
};

}  // namespace zendrik::accessibility
