#include "results/core/auto_select_rule.h"

#include "base/text/display_text.h"

#include <algorithm>
#include <span>

namespace zendrik::results {
namespace {

// What a criterion compares the files of a group by.
enum class KeySource : uint8_t { fromFirst, fromLast, date, pathLength, nameLength };

struct CriterionRow {
    SelectCode code;
    KeySource key;
    bool maximise;  // the kept file has the largest key, else the smallest
};

// By code, from 1 on.
constexpr CriterionRow kCriteria[] = {
    {scKeepFirst, KeySource::fromFirst, false},     {scKeepLast, KeySource::fromLast, false},
    {scKeepOldest, KeySource::date, false},         {scKeepNewest, KeySource::date, true},
    {scShortestPath, KeySource::pathLength, false}, {scLongestPath, KeySource::pathLength, true},
    {scShortestName, KeySource::nameLength, false}, {scLongestName, KeySource::nameLength, true},
};
static_assert(std::size(kCriteria) == kSelectCodeCount - 1);

const CriterionRow* RowOf(uint8_t code)
{
    return code > scNone && code < kSelectCodeCount ? &kCriteria[code - 1] : nullptr;
}

// Readers of the record values, in the order of KeySource from `date` on; a node without a
// record reads 0.
constexpr size_t kFirstRecordKey = size_t(KeySource::date);
using RecordReader = int64_t (*)(const FileData&);
constexpr RecordReader kRecordReaders[] = {
    [](const FileData& r) { return int64_t(uint32_t(r.Age)); },  // the year is in the top bits
    [](const FileData& r) { return int64_t(DisplayLength(r.Dir())); },
    [](const FileData& r) { return int64_t(DisplayLength(r.Name)); },
};
static_assert(std::size(kRecordReaders) == size_t(KeySource::nameLength) - kFirstRecordKey + 1);

enum class GroupState { undecided, tied, decided };

// The key of the i-th of n files, read when a pass needs it: a file that no longer competes
// costs nothing.
int64_t KeyOf(KeySource key, const ResultNode& file, int64_t i, int64_t n)
{
    if (key == KeySource::fromFirst)
        return i - 1;
    if (key == KeySource::fromLast)
        return n - 2 - i;
    return file.record ? kRecordReaders[size_t(key) - kFirstRecordKey](*file.record) : 0;
}

// One pass over the group: every competing file is checked, then the best ones (more than one
// when they tie) are unchecked again. Once tied, only the files tied so far compete.
void ApplyCriterion(const CriterionRow& row, std::span<ResultNode* const> files, std::span<uint8_t> checked,
                    GroupState& state, std::vector<size_t>& best)
{
    best.clear();
    std::optional<int64_t> bestKey;
    const auto n = int64_t(files.size());
    for (int64_t i = 0; i < n; ++i) {
        if (state == GroupState::tied && checked[size_t(i)])
            continue;
        const int64_t key = KeyOf(row.key, *files[size_t(i)], i, n);
        checked[size_t(i)] = 1;
        if (bestKey && key == *bestKey) {
            best.push_back(size_t(i));
        } else if (!bestKey || (row.maximise ? key > *bestKey : key < *bestKey)) {
            best.assign(1, size_t(i));
            bestKey = key;
        }
    }
    if (best.size() == 1)
        state = GroupState::decided;
    else if (best.size() > 1)
        state = GroupState::tied;
    for (size_t i : best)
        checked[i] = 0;
}

}  // namespace

SelectionSnapshot SnapshotOf(const ResultTree& tree)
{
    SelectionSnapshot snapshot;
    snapshot.groupEnds.reserve(tree.Groups().size());
    for (const GroupNode* group : tree.Groups()) {
        snapshot.files.insert(snapshot.files.end(), group->children.begin(), group->children.end());
        snapshot.groupEnds.push_back(snapshot.files.size());
    }
    return snapshot;
}

std::optional<std::vector<uint8_t>> SelectFiles(const SmartSelectOptions& codes, const SelectionSnapshot& groups,
                                                const SelectProgress& progress)
{
    std::vector<uint8_t> marks(groups.files.size(), 0);
    std::array<const CriterionRow*, 4> passes{};
    std::ranges::transform(codes, passes.begin(), RowOf);
    if (std::ranges::none_of(passes, [](const CriterionRow* row) { return row != nullptr; }))
        return marks;  // nothing to go by: every mark cleared

    std::vector<size_t> best;
    size_t begin = 0;
    for (const size_t end : groups.groupEnds) {
        const std::span<ResultNode* const> files(groups.files.data() + begin, end - begin);
        const std::span<uint8_t> checked(marks.data() + begin, end - begin);
        GroupState state = GroupState::undecided;
        for (const CriterionRow* row : passes)
            if (row && state != GroupState::decided)
                ApplyCriterion(*row, files, checked, state, best);
        begin = end;
        if (progress && !progress(end))
            return std::nullopt;
    }
    return marks;
}

}  // namespace zendrik::results
