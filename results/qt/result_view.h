#pragma once
// The tree view over a ResultModel: full-row single selection, rows of one height, a header
// whose click toggles the sort direction and sorts both levels, and a lock for running commands.

#include <QTreeView>

#include "results/core/node_order.h"

namespace zendrik::results {

class ResultModel;

class ResultView : public QTreeView {
    Q_OBJECT
public:
    explicit ResultView(ResultModel& model, QWidget* parent = nullptr);

    ResultModel& resultModel() const { return model_; }

    // While locked, header clicks do not sort and check boxes cannot be toggled.
    void setCommandsLocked(bool locked);
    bool commandsLocked() const { return locked_; }

    SortDirection sortDirection() const { return direction_; }

    // The caption widths of the five columns.
    static constexpr int kColumnWidths[ResultColumnCount] = {310, 75, 65, 150, 441};
    static constexpr int kRowHeight = 22;

protected:
    // A double click anywhere on a group's row opens or closes the group.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A group row's header runs on over the row's empty cells instead of being cut at the
    // name column.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void headerClicked(int section);
    void retranslate();

    ResultModel& model_;
    bool locked_ = false;
    SortDirection direction_ = SortDirection::sdAscending;
};

}  // namespace zendrik::results
