#pragma once
// The result tree as a Qt item model: group rows on the top level, file rows under them, five
// columns. Every text, icon and colour is derived from the node's record when the view asks,
// so the model holds nothing per row beyond the tree itself.

#include <QAbstractItemModel>

#include <span>
#include <vector>

#include "results/qt/file_icon_cache.h"
#include "results/core/node_order.h"
#include "engine/project_state.h"
#include "results/core/result_groups.h"
#include "results/core/result_tree.h"

namespace zendrik::settings {
class Options;
}

namespace zendrik::results {

class ResultModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // `options` gives the colours (read at each paint) and must outlive the model.
    explicit ResultModel(const settings::Options& options, QObject* parent = nullptr,
                         QAbstractFileIconProvider* iconProvider = nullptr);
    ~ResultModel() override;

    // One bulk change: the views hear of it once, as one layout change, when the outermost
    // bracket ends. Persistent indexes follow their nodes and become invalid with a removed one.
    class UpdateBracket {
    public:
        explicit UpdateBracket(ResultModel& model);
        ~UpdateBracket();
        UpdateBracket(const UpdateBracket&) = delete;
        UpdateBracket& operator=(const UpdateBracket&) = delete;

    private:
        ResultModel& model_;
    };

    const ResultTree& tree() const { return tree_; }
    const settings::Options& options() const { return options_; }

    // Replaces the rows with the outcome's duplicates (see zendrik::BuildResultGroups).
    void BuildResultGroups(SearchOutcome& outcome);
    void clearResults();

    ResultNode* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const ResultNode& node, int column = 0) const;

    // The tree operations, each one bulk change.
    void removeFileNodes(std::span<ResultNode* const> files, OperationState& state);  // and empty groups
    void DeleteSingleFileGroups(OperationState& state);  // then statisticsChanged()
    void ClearAllChecks();
    void UncheckGroupFiles(ResultNode& node);
    void setChecks(std::span<ResultNode* const> files, bool checked);
    void SortTreeEx(int column, SortDirection direction);

    // While locked the user cannot toggle a check box; the operations above still work.
    void setChecksLocked(bool locked);
    bool checksLocked() const { return checksLocked_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The duplicate statistics changed (a lone file left the duplicates).
    void statisticsChanged();
    // The user toggled a check box.
    void checkToggled(ResultNode* file);

private:
    void beginBulk();
    void endBulk();
    QVariant displayText(const ResultNode& node, int column) const;

    const settings::Options& options_;
    ResultTree tree_;
    mutable FileIconCache icons_;
    bool checksLocked_ = false;
    int bulkDepth_ = 0;
    QModelIndexList bulkPersistent_;
    std::vector<const ResultNode*> bulkNodes_;
};

}  // namespace zendrik::results
