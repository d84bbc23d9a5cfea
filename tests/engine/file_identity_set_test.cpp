#include "file_identity_set.h"

#include <gtest/gtest.h>

namespace zendrik {
namespace {

// Enough files to make the tables grow several times; inode 0 and the largest number are
// ordinary keys too.
TEST(FileIdentitySet, EachIdentityIsNewOnlyOnce) {
  TFileIdentitySet seen;
  const ino_t odd[] = {0, ino_t(-1), ino_t(-2)};
  for (ino_t inode : odd) EXPECT_TRUE(seen.Insert(1, inode));
  for (ino_t inode = 1; inode <= 5000; ++inode) EXPECT_TRUE(seen.Insert(1, inode * 4096));
  for (ino_t inode = 1; inode <= 5000; ++inode) EXPECT_TRUE(seen.Insert(2, inode * 4096)) << "another device";
  for (ino_t inode = 1; inode <= 5000; ++inode) EXPECT_FALSE(seen.Insert(1, inode * 4096));
  for (ino_t inode : odd) EXPECT_FALSE(seen.Insert(1, inode));
  EXPECT_FALSE(seen.Insert(2, 4096));
  EXPECT_TRUE(seen.Insert(2, 4095));
}

}  // namespace
}  // namespace zendrik
