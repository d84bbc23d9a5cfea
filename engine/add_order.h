#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace zendrik {

// For keys added one by one to an initially empty sorted list whose insertion slot comes from
// a binary search that stops at the first equal probe: the final list, as the index into
// keys of the item that ends in each slot.
std::vector<uint32_t> AddOrderPermutation(std::span<const int64_t> keys);

}  // namespace zendrik
