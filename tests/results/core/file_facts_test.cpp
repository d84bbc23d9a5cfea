// What the properties dialog reads of a file.

#include "results/core/file_facts.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

// Octal modes carry the file type as well as the permission bits, so the leading letter is covered
// too. A special bit hides the execute bit it shares a column with, and letter case tells them
// apart: 04755 has owner execute and reads "rws", while 02640 lacks group execute and reads "r-S".
TEST(FileFacts, PermissionsReadAsInAFileList)
{
    const std::pair<uint32_t, std::string> cases[] = {
        {S_IFREG | 0644, "-rw-r--r--"},  {S_IFDIR | 0755, "drwxr-xr-x"},  {S_IFREG | 04755, "-rwsr-xr-x"},
        {S_IFREG | 02640, "-rw-r-S---"}, {S_IFDIR | 01777, "drwxrwxrwt"}, {S_IFDIR | 01770, "drwxrwx--T"},
        {S_IFLNK | 0777, "lrwxrwxrwx"},
    };
    for (const auto& [mode, text] : cases)
        EXPECT_EQ(PermissionText(mode), text) << std::oct << mode;
}

TEST(FileFacts, AreReadByTheNamesBytes)
{
    const test::TempFolder tmp;
    // The byte 0xFF is never valid UTF-8, so any conversion of the path on the way would miss the
    // file.
    const std::string path = tmp.write("odd\xFF \"name\";", std::string(1536, 'x')).native();
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const auto facts = ReadFileFacts(path);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 1536);
    EXPECT_EQ(PermissionText(facts->mode), "-rw-r-----");
    EXPECT_NE(facts->modified, 0);
    EXPECT_FALSE(facts->owner.empty());
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FolderExists(path));
    EXPECT_TRUE(FolderExists(tmp.path().native()));
    EXPECT_FALSE(FileExists(path + "x"));
    EXPECT_FALSE(ReadFileFacts(path + "x"));
}

}  // namespace
}  // namespace zendrik::results
