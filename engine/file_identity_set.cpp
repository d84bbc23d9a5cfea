/*
 * Remembers device and inode pairs in one open-addressing hash table per device. Insert makes a
 * table when a device is first met, has Grow keep it at most half full, and lets InsertInto probe
 * for the key.
 */
#include "file_identity_set.h"

#include <algorithm>
#include <utility>

namespace zendrik {

namespace {

constexpr size_t kFirstSize = 1024;

// The mask works only for power-of-two sizes, which doubling from kFirstSize keeps.
size_t SlotOf(uint64_t key, size_t mask) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask; }

}  // namespace

bool TFileIdentitySet::Insert(dev_t device, ino_t inode) {
  auto table = std::find_if(tables_.begin(), tables_.end(), [&](const Table& t) { return t.device == device; });
  if (table == tables_.end()) {
    tables_.push_back({device, std::vector<uint64_t>(kFirstSize), 0, false});
    table = tables_.end() - 1;
  }
  if (inode == 0) return !std::exchange(table->holdsZero, true);
  // The 513th key would overfill 1024 slots, so they double first; the free slots left are what
  // ends InsertInto's loop.
  if (2 * (table->used + 1) > table->slots.size()) Grow(*table);
  return InsertInto(*table, uint64_t(inode));
}

bool TFileIdentitySet::InsertInto(Table& table, uint64_t key) {
  const size_t mask = table.slots.size() - 1;
  for (size_t slot = SlotOf(key, mask);; slot = (slot + 1) & mask) {
    if (table.slots[slot] == key) return false;
    if (table.slots[slot] == 0) {
      table.slots[slot] = key;
      ++table.used;
      return true;
    }
  }
}

void TFileIdentitySet::Grow(Table& table) {
  std::vector<uint64_t> old(table.slots.size() * 2);
  old.swap(table.slots);
  // InsertInto counts each key again.
  table.used = 0;
  for (uint64_t key : old)
    if (key != 0) InsertInto(table, key);
}

}  // namespace zendrik
