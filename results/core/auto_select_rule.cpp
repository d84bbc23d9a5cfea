#include "auto_select_rule.h"

#include "display_text.h"

#include <algorithm>
#include <span>
#include <tuple>

namespace zendrik::results {
namespace {

// What a criterion compares the files of a group by.
enum class TKeySource : uint8_t { fromFirst, fromLast, date, pathLength, nameLength };

struct TCriterionRow {
    TSelectCode code;
    TKeySource key;
    bool maximise;  // the kept file has the largest key, else the smallest
};

// By code, from 1 on.
constexpr TCriterionRow kCriteria[] = {
    {scKeepFirst, TKeySource::fromFirst, false},     {scKeepLast, TKeySource::fromLast, false},
    {scKeepOldest, TKeySource::date, false},         {scKeepNewest, TKeySource::date, true},
    {scShortestPath, TKeySource::pathLength, false}, {scLongestPath, TKeySource::pathLength, true},
    {scShortestName, TKeySource::nameLength, false}, {scLongestName, TKeySource::nameLength, true},
};
static_assert(std::size(kCriteria) == kSelectCodeCount - 1);

const TCriterionRow* RowOf(uint8_t code)
{
    return code > scNone && code < kSelectCodeCount ? &kCriteria[code - 1] : nullptr;
}

// The record values the codes compare by, as the indexes of TKeySource from `date` on.
constexpr size_t kFirstRecordKey = size_t(TKeySource::date);
using TRecordKeys = std::array<bool, 3>;

// Readers of the record values, in the order of TKeySource from `date` on.
using TRecordReader = int64_t (*)(const TFileData&);
constexpr TRecordReader kRecordReaders[] = {
    [](const TFileData& r) { return int64_t(uint32_t(r.Age)); },  // the year is in the top bits
    [](const TFileData& r) { return int64_t(DisplayLength(r.Dir())); },
    [](const TFileData& r) { return int64_t(DisplayLength(r.Name)); },
};
static_assert(std::size(kRecordReaders) == std::tuple_size_v<TRecordKeys>);

// One file of the group being worked on.
struct TWorkEntry {
    std::array<int64_t, std::tuple_size_v<TRecordKeys>> keys{};  // by record value; 0 without a record
    bool checked = false;
};

enum class TGroupState { undecided, tied, decided };

int64_t KeyOf(TKeySource key, const TWorkEntry& entry, int64_t i, int64_t n)
{
    if (key == TKeySource::fromFirst)
        return i - 1;
    if (key == TKeySource::fromLast)
        return n - 2 - i;
    return entry.keys[size_t(key) - kFirstRecordKey];
}

// One pass over the group: every competing file is checked, then the best ones (more than one
// when they tie) are unchecked again. Once tied, only the files tied so far compete.
void ApplyCriterion(const TCriterionRow& row, std::span<TWorkEntry> entries, TGroupState& state,
                    std::vector<size_t>& best)
{
    best.clear();
    std::optional<int64_t> bestKey;
    const auto n = int64_t(entries.size());
    for (int64_t i = 0; i < n; ++i) {
        TWorkEntry& entry = entries[size_t(i)];
        if (state == TGroupState::tied && entry.checked)
            continue;
        const int64_t key = KeyOf(row.key, entry, i, n);
        entry.checked = true;
        if (bestKey && key == *bestKey) {
            best.push_back(size_t(i));
        } else if (!bestKey || (row.maximise ? key > *bestKey : key < *bestKey)) {
            best.assign(1, size_t(i));
            bestKey = key;
        }
    }
    if (best.size() == 1)
        state = TGroupState::decided;
    else if (best.size() > 1)
        state = TGroupState::tied;
    for (size_t i : best)
        entries[i].checked = false;
}

}  // namespace

std::optional<std::vector<uint8_t>> SelectFiles(const TSmartSelectOptions& codes, const TSelectionSnapshot& groups,
                                                const SelectProgress& progress)
{
    std::vector<uint8_t> marks(groups.files.size(), 0);
    std::array<const TCriterionRow*, 4> passes{};
    std::ranges::transform(codes, passes.begin(), RowOf);
    if (std::ranges::none_of(passes, [](const TCriterionRow* row) { return row != nullptr; }))
        return marks;  // nothing to go by: every mark cleared

    // Only the record values a criterion compares by are read.
    TRecordKeys needed{};
    for (const TCriterionRow* row : passes)
        if (row && row->key >= TKeySource::date)
            needed[size_t(row->key) - kFirstRecordKey] = true;

    std::vector<TWorkEntry> entries;
    std::vector<size_t> best;
    size_t begin = 0;
    for (const size_t end : groups.groupEnds) {
        entries.assign(end - begin, {});
        for (size_t k = 0; k < needed.size(); ++k)
            if (needed[k])
                for (size_t i = 0; i < entries.size(); ++i)
                    if (const TFileData* record = groups.files[begin + i])
                        entries[i].keys[k] = kRecordReaders[k](*record);
        TGroupState state = TGroupState::undecided;
        for (const TCriterionRow* row : passes)
            if (row && state != TGroupState::decided)
                ApplyCriterion(*row, entries, state, best);
        std::ranges::transform(entries, marks.begin() + ptrdiff_t(begin),
                               [](const TWorkEntry& entry) { return uint8_t(entry.checked); });
        begin = end;
        if (progress && !progress(end))
            return std::nullopt;
    }
    return marks;
}

}  // namespace zendrik::results
