#include "results/core/node_order.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace zendrik {
namespace {

// What a column sorts a record by: a number, then a text.
struct SortKey {
    int64_t number = 0;
    std::string_view text;
};

// Letters compare without their case; bytes beyond ASCII compare as they are, so every name,
// valid UTF-8 or not, has one place.
int CompareText(std::string_view a, std::string_view b)
{
    if (a.data() == b.data() && a.size() == b.size())
        return 0;  // records of one folder share its text
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (const char x = fold(a[i]), y = fold(b[i]); x != y)
            return (unsigned char)x < (unsigned char)y ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int Compare(const SortKey& a, const SortKey& b)
{
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return CompareText(a.text, b.text);
}

using KeyOf = SortKey (*)(const FileData&);

// By column: the name, the size, the type, the date (the year sits in the top bits, so the
// packed value is read unsigned), the folder.
constexpr KeyOf kKeys[ResultColumnCount] = {
    [](const FileData& r) {
        return SortKey{0, r.Name};
    },
    [](const FileData& r) {
        return SortKey{r.Size, {}};
    },
    [](const FileData& r) {
        return SortKey{0, r.Ext()};
    },
    [](const FileData& r) {
        return SortKey{int64_t(uint32_t(r.Age)), {}};
    },
    [](const FileData& r) {
        return SortKey{0, r.Dir()};
    },
};

}  // namespace

int OnCompareNodes(const FileData& a, const FileData& b, int column)
{
    if (column < 0 || column >= ResultColumnCount)
        return 0;
    return Compare(kKeys[column](a), kKeys[column](b));
}

void SortTreeEx(ResultTree& tree, int column, SortDirection direction)
{
    if (column < 0 || column >= ResultColumnCount)
        return;
    const KeyOf keyOf = kKeys[column];
    const int sign = direction == SortDirection::sdAscending ? 1 : -1;
    // Each node's key is read once per sort rather than once per comparison: the records lie
    // all over the heap, and reaching them is what a sort of a million files costs.
    std::vector<std::pair<SortKey, ResultNode*>> keyed;
    tree.Arrange([&](std::span<ResultNode*> level) {
        keyed.clear();
        for (ResultNode* node : level)
            keyed.emplace_back(node->record ? keyOf(*node->record) : SortKey{}, node);
        std::ranges::stable_sort(keyed,
                                 [&](const auto& a, const auto& b) { return sign * Compare(a.first, b.first) < 0; });
        std::ranges::transform(keyed, level.begin(), [](const auto& k) { return k.second; });
    });
}

}  // namespace zendrik
