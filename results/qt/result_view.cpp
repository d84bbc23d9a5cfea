/*
 * Shows a ResultModel as a two-level tree and turns header clicks and double clicks into sorting
 * and folding. The view keeps one sort direction for all columns, hands it to the model's
 * SortTreeEx() and then sets the header's arrow from it. Two helpers adjust Qt's drawing: a
 * delegate that fixes the row height and a header that swaps the arrows. A group row is painted
 * twice, first by QTreeView and then again with its name cell widened.
 */
#include "results/qt/result_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "base/accessibility/accessible_interfaces.h"
#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_notifier.h"
#include "base/settings/options_value.h"
#include "results/qt/result_model.h"

namespace zendrik::results {
namespace {

// Every row is as high as the tree's rows are meant to be, whatever the font asks for.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Keeps the base class's width, which column sizing asks for, and replaces only the height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ResultView::kRowHeight};
    }
};

// Draws the arrow of the order the rows are in, up while they ascend: Qt's header asks the style
// for the arrow pointing the other way.
class SortArrowHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // Has to be one if/else chain: two separate tests would swap SortDown to SortUp and
        // straight back. A column without an arrow matches neither.
        if (option->sortIndicator == QStyleOptionHeader::SortDown)
            option->sortIndicator = QStyleOptionHeader::SortUp;
        else if (option->sortIndicator == QStyleOptionHeader::SortUp)
            option->sortIndicator = QStyleOptionHeader::SortDown;
    }
};

Qt::SortOrder sortOrder(SortDirection direction)
{
    return direction == SortDirection::sdAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
}

}  // namespace

ResultView::ResultView(ResultModel& model, QWidget* parent) : QTreeView(parent), model_(model)
{
    setObjectName(QStringLiteral("ListView"));
    // Set before the header is replaced, since the new header takes its sections from the view's
    // model and resizeSection() below needs them to exist.
    setModel(&model_);
    accessibility::ReadAsItemTree(this);
    setItemDelegate(new FixedHeightDelegate(this));
    // Lets the view measure a single row for all; this holds because the delegate gives every row
    // the same height.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(true);
    setRootIsDecorated(true);
    // With Qt's own sorting on, the view would also sort by the header's indicator, beside
    // headerClicked().
    setSortingEnabled(false);

    setHeader(new SortArrowHeader(Qt::Horizontal, this));
    QHeaderView* columns = header();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setSectionsClickable(true);
    columns->setSectionsMovable(true);
    columns->setStretchLastSection(true);
    columns->setSortIndicatorShown(true);
    // Only places the arrow; no sort runs here. As direction_ starts ascending, the first click on
    // any column sorts descending.
    columns->setSortIndicator(colSize, sortOrder(direction_));
    for (int column = 0; column < ResultColumnCount; ++column)
        columns->resizeSection(column, kColumnWidths[column]);
    connect(columns, &QHeaderView::sectionClicked, this, &ResultView::headerClicked);

    // The colours are read at each paint; a change only has to bring the next one.
    connect(&model_.options(), &settings::Options::changed, viewport(), qOverload<>(&QWidget::update));
    connect(&lang::LanguageNotifier::instance(), &lang::LanguageNotifier::languageChanged, this,
            &ResultView::retranslate);
    retranslate();
}

void ResultView::setCommandsLocked(bool locked)
{
    // The lock is kept in three places: here for headerClicked(), in the model for the check
    // boxes, and in the header so that it takes no clicks.
    locked_ = locked;
    model_.setChecksLocked(locked);
    header()->setSectionsClickable(!locked);
}

void ResultView::headerClicked(int section)
{
    if (locked_)
        return;
    // The direction flips at each click, whichever column it hits: from the start, a click on the
    // name sorts descending and a following click on the size ascending.
    direction_ = direction_ == SortDirection::sdAscending ? SortDirection::sdDescending : SortDirection::sdAscending;
    if (section < 0 || section >= ResultColumnCount)
        return;
    model_.SortTreeEx(section, direction_);
    // Qt's header picks an indicator of its own when clicked, so it is set again from direction_.
    header()->setSortIndicator(section, sortOrder(direction_));
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Expansion belongs to the name cell's index, so a hit on any cell is moved there. A click
    // below the last row gives an invalid index and a null node.
    const QModelIndex row = indexAt(event->position().toPoint()).siblingAtColumn(colName);
    const ResultNode* node = model_.nodeAt(row);
    if (event->button() != Qt::LeftButton || !node || !node->IsGroup()) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // The base class is not called as well: it expands on double click too, and the two toggles
    // would cancel out. For the same reason a group row sends no doubleClicked().
    setExpanded(row, !isExpanded(row));
    event->accept();
}

void ResultView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Goes first, so that the wide cell below covers the header text cut off at the name column.
    QTreeView::drawRow(painter, option, index);
    const QModelIndex name = index.siblingAtColumn(colName);
    const ResultNode* node = model_.nodeAt(name);
    if (!node || !node->IsGroup())
        return;
    // Only the name column of a group has text, so its cell can take the rest of the row.
    QStyleOptionViewItem cell = option;
    const QRect first = visualRect(name);
    // QRect's right() is the last pixel inside, hence the + 1: from left 20 to right 819 the width
    // is 800.
    cell.rect = QRect(first.left(), option.rect.top(), option.rect.right() - first.left() + 1, option.rect.height());
    // Otherwise the delegate would draw a second focus frame around the widened cell.
    cell.state &= ~QStyle::State_HasFocus;
    // The option describes the row and not this cell's selection, so the selected state is added
    // by hand.
    if (selectionModel()->isSelected(name))
        cell.state |= QStyle::State_Selected;
    itemDelegateForIndex(name)->paint(painter, cell, name);
}

void ResultView::retranslate()
{
    // Called once by the constructor and then at each language change. The column captions are
    // renewed by the model instead.
    setAccessibleName(lang::qLangConst("CONST_ResultTree"));
}

}  // namespace zendrik::results
