#include "add_order.h"

#include <algorithm>

namespace zendrik {

namespace {

// Prefix sums over 1-based positions.
class Fenwick {
 public:
  explicit Fenwick(size_t n) : tree_(n + 1, 0) {}
  void Add(size_t pos, int32_t delta) {
    for (; pos < tree_.size(); pos += pos & -pos) tree_[pos] += delta;
  }
  int64_t Sum(size_t pos) const {  // positions 1..pos
    int64_t s = 0;
    for (; pos > 0; pos -= pos & -pos) s += tree_[pos];
    return s;
  }
  // The smallest position whose prefix sum reaches k (k >= 1); the tree holds no negatives.
  size_t FindKth(int64_t k) const {
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (pos + step < tree_.size() && tree_[pos + step] < k) {
        pos += step;
        k -= tree_[pos];
      }
    }
    return pos + 1;
  }

 private:
  std::vector<int64_t> tree_;
};

// The slot the binary search returns in a sorted list of n keys, of which `less` are smaller
// than the new key and `equal` are equal to it: only those two counts decide each probe.
int64_t InsertionSlot(int64_t n, int64_t less, int64_t equal) {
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

std::vector<uint32_t> AddOrderPermutation(std::span<const int64_t> keys) {
  const size_t n = keys.size();
  std::vector<int64_t> distinct(keys.begin(), keys.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const auto rankOf = [&](int64_t key) {
    return size_t(std::lower_bound(distinct.begin(), distinct.end(), key) - distinct.begin());
  };

  // Forward: each item's place within its run of equal keys at the moment it is added.
  std::vector<uint32_t> rank(n), placeInRun(n);
  std::vector<int64_t> runLength(distinct.size(), 0);
  Fenwick perRank(distinct.size());
  for (size_t i = 0; i < n; ++i) {
    rank[i] = uint32_t(rankOf(keys[i]));
    const int64_t less = perRank.Sum(rank[i]);
    const int64_t equal = runLength[rank[i]];
    placeInRun[i] = uint32_t(InsertionSlot(int64_t(i), less, equal) - less);
    perRank.Add(rank[i] + 1, 1);
    ++runLength[rank[i]];
  }

  std::vector<int64_t> runStart(distinct.size(), 0);
  for (size_t r = 1; r < distinct.size(); ++r) runStart[r] = runStart[r - 1] + runLength[r - 1];

  // Backward: the last item added keeps its place; each earlier one takes the free slot of
  // its run that has exactly placeInRun free slots of the run before it.
  std::vector<uint32_t> order(n);
  Fenwick free(n);
  for (size_t pos = 1; pos <= n; ++pos) free.Add(pos, 1);
  for (size_t i = n; i-- > 0;) {
    const int64_t freeBeforeRun = free.Sum(size_t(runStart[rank[i]]));
    const size_t slot = free.FindKth(freeBeforeRun + placeInRun[i] + 1);
    free.Add(slot, -1);
    order[slot - 1] = uint32_t(i);
  }
  return order;
}

}  // namespace zendrik
