#include "engine/compared_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

// The probe that tells a warm pass from a cold one.
TEST(ComparedFile, InMemoryTellsWhetherAReadWouldWaitForTheDisk)
{
    test::TempTree t;
    t.WritePattern("file", 100000, 7);
    const FileData record = t.Record("file");
    DescriptorWait wait;
    ComparedFile file;
    ASSERT_TRUE(file.Open(record, wait));
    EXPECT_TRUE(file.InMemory(0));
    EXPECT_TRUE(file.InMemory(record.Size - 10));
    if (!t.Evict("file"))
        GTEST_SKIP() << "this file system keeps the files in memory";
    EXPECT_FALSE(file.InMemory(0));
}

// Bytes in memory are delivered as ReadAt delivers them, with the same look at the end; bytes
// that would come from the disk are left to a later read.
TEST(ComparedFile, ReadAtFromMemoryTakesOnlyWhatIsInMemory)
{
    test::TempTree t;
    const std::string path = t.WritePattern("file", 100000, 7);
    const FileData record = t.Record("file");
    std::string expected(size_t(record.Size), '\0');
    ASSERT_TRUE(std::ifstream(path, std::ios::binary).read(expected.data(), record.Size));
    DescriptorWait wait;
    ComparedFile file;
    ASSERT_TRUE(file.Open(record, wait));

    std::string got(100, '\0');
    EXPECT_EQ(file.ReadAtFromMemory(0, got.data(), got.size()), std::optional(true));
    EXPECT_EQ(got, expected.substr(0, 100));
    EXPECT_EQ(file.ReadAtFromMemory(record.Size - 100, got.data(), got.size()), std::optional(true));
    EXPECT_EQ(got, expected.substr(size_t(record.Size) - 100));

    std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
    EXPECT_EQ(file.ReadAtFromMemory(record.Size - 100, got.data(), got.size()), std::optional(false));
    EXPECT_EQ(file.Error(), 0);

    if (!t.Evict("file"))
        GTEST_SKIP() << "this file system keeps the files in memory";
    EXPECT_EQ(file.ReadAtFromMemory(0, got.data(), got.size()), std::nullopt);
}

}  // namespace
}  // namespace zendrik
