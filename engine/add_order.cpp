#include "engine/add_order.h"

#include <algorithm>
#include <bit>

namespace zendrik {

namespace {

// Prefix sums of counts over 1-based positions.
class Fenwick {
public:
    explicit Fenwick(size_t n) : tree_(n + 1, 0) {}
    // Every position holding 1, built in linear time.
    void FillOnes(size_t n)
    {
        tree_.resize(n + 1);
        for (size_t pos = 1; pos <= n; ++pos)
            tree_[pos] = int32_t(pos & (~pos + 1));
    }
    void Add(size_t pos, int32_t delta)
    {
        for (; pos < tree_.size(); pos += pos & (~pos + 1))
            tree_[pos] += delta;
    }
    int32_t Sum(size_t pos) const
    {  // positions 1..pos
        int32_t s = 0;
        for (; pos > 0; pos -= pos & (~pos + 1))
            s += tree_[pos];
        return s;
    }
    // The smallest position whose prefix sum reaches k (k >= 1).
    size_t FindKth(int32_t k) const
    {
        size_t pos = 0;
        size_t step = std::bit_floor(tree_.size() - 1);
        for (; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] < k) {
                pos += step;
                k -= tree_[pos];
            }
        }
        return pos + 1;
    }

private:
    std::vector<int32_t> tree_;
};

// The slot the binary search returns in a sorted list of n keys, of which `less` are smaller
// than the new key and `equal` are equal to it: only those two counts decide each probe.
int64_t InsertionSlot(int64_t n, int64_t less, int64_t equal)
{
    int64_t lo = 0, hi = n - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        if (mid < less)
            lo = mid + 1;
        else if (mid >= less + equal)
            hi = mid - 1;
        else
            return mid;
    }
    return lo;
}

}  // namespace

std::vector<uint32_t> AddOrderPermutation(std::span<const int64_t> keys)
{
    const size_t n = keys.size();
    // The items by key, and by arrival within a key: each run of equal keys is one stretch.
    std::vector<std::pair<int64_t, uint32_t>> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = {keys[i], uint32_t(i)};
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint32_t> byKey(n), rank(n), runStart;
    for (size_t k = 0; k < n; ++k) {
        if (k == 0 || sorted[k].first != sorted[k - 1].first)
            runStart.push_back(uint32_t(k));
        byKey[k] = sorted[k].second;
        rank[byKey[k]] = uint32_t(runStart.size() - 1);
    }
    runStart.push_back(uint32_t(n));
    sorted = {};

    // Forward: each item's place within its run at the moment it is added.
    std::vector<uint32_t> placeInRun(n);
    std::vector<uint32_t> runLength(runStart.size(), 0);
    Fenwick perRank(runStart.size());
    for (size_t i = 0; i < n; ++i) {
        const uint32_t r = rank[i];
        const int64_t less = perRank.Sum(r);
        placeInRun[i] = uint32_t(InsertionSlot(int64_t(i), less, runLength[r]) - less);
        perRank.Add(r + 1, 1);
        ++runLength[r];
    }

    // Backward, run by run: the last item added keeps its place; each earlier one takes the
    // free slot that has exactly placeInRun free slots before it.
    std::vector<uint32_t> order(n);
    Fenwick free(0);
    for (size_t r = 0; r + 1 < runStart.size(); ++r) {
        const size_t first = runStart[r], length = runStart[r + 1] - first;
        if (length == 1) {
            order[first] = byKey[first];
            continue;
        }
        free.FillOnes(length);
        for (size_t k = first + length; k-- > first;) {
            const uint32_t item = byKey[k];
            const size_t slot = free.FindKth(int32_t(placeInRun[item]) + 1);
            free.Add(slot, -1);
            order[first + slot - 1] = item;
        }
    }
    return order;
}

}  // namespace zendrik
