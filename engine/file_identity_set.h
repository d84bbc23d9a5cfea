#pragma once
// The files already met by a walk, by device and inode: one flat table of inode numbers per
// device, so that remembering every file of a large tree costs a few bytes each and no
// allocation per file.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zendrik {

class TFileIdentitySet {
 public:
  // True when (device, inode) was not in the set before.
  bool Insert(dev_t device, ino_t inode);

 private:
  struct Table {
    dev_t device = 0;
    std::vector<uint64_t> slots;  // inode numbers; 0 marks a free slot
    size_t used = 0;
    bool holdsZero = false;  // inode 0, which the slots cannot hold
  };
  static bool InsertInto(Table& table, uint64_t key);
  static void Grow(Table& table);

  std::vector<Table> tables_;  // a walk meets few devices
};

}  // namespace zendrik
