#include "node_order.h"

#include <algorithm>
#include <cctype>
#include <compare>
#include <string_view>

namespace zendrik {
namespace {

int CompareText(std::string_view a, std::string_view b)
{
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const auto order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) <=> lower(y); });
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

template <class T>
int CompareNumbers(T a, T b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int OnCompareNodes(const TFileData& a, const TFileData& b, int column)
{
    switch (column) {
    case colName:
        return CompareText(a.Name, b.Name);
    case colSize:
        return CompareNumbers(a.Size, b.Size);
    case colType:
        return CompareText(a.Ext(), b.Ext());
    case colDate:
        return CompareNumbers(uint32_t(a.Age), uint32_t(b.Age));  // the year sits in the top bits
    case colPath:
        return CompareText(a.Dir(), b.Dir());
    default:
        return 0;
    }
}

void SortTreeEx(ResultTree& tree, int column, TSortDirection direction)
{
    const int sign = direction == TSortDirection::sdAscending ? 1 : -1;
    tree.Sort([&](const ResultNode& a, const ResultNode& b) {
        // A node without record sorts as the smallest.
        if (!a.record || !b.record)
            return sign * CompareNumbers(bool(a.record), bool(b.record)) < 0;
        return sign * OnCompareNodes(*a.record, *b.record, column) < 0;
    });
}

}  // namespace zendrik
