#include "compared_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "temp_tree.h"

namespace zendrik {
namespace {

// The probe that tells a warm pass from a cold one.
TEST(ComparedFile, InMemoryTellsWhetherAReadWouldWaitForTheDisk)
{
    test::TempTree t;
    TFileData record;
    record.Size = 100000;
    record.Name = "file";
    t.WritePattern("file", size_t(record.Size), 7);
    record.Folder = std::make_shared<const std::string>(t.Root());
    TComparedFile file;
    ASSERT_TRUE(file.Open(record));
    EXPECT_TRUE(file.InMemory(0));
    EXPECT_TRUE(file.InMemory(record.Size - 10));
    if (!t.Evict("file"))
        GTEST_SKIP() << "this file system keeps the files in memory";
    EXPECT_FALSE(file.InMemory(0));
}

}  // namespace
}  // namespace zendrik
