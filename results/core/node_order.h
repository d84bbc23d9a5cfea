#pragma once
// The order of the result tree's columns.

#include "results/core/result_tree.h"

namespace zendrik {

enum ResultColumn : int { colName = 0, colSize = 1, colType = 2, colDate = 3, colPath = 4, ResultColumnCount = 5 };

enum class SortDirection { sdAscending, sdDescending };

// Below zero, zero or above zero as `a` sorts before, with or after `b` under `column`: name,
// type and folder case-insensitively, size and date as numbers. Groups compare by their own
// records, so they sort by size and are equal under the text columns.
int OnCompareNodes(const FileData& a, const FileData& b, int column);

// Sorts both levels by `column`; equal nodes keep their order.
void SortTreeEx(ResultTree& tree, int column, SortDirection direction);

}  // namespace zendrik
