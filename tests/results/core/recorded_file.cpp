/*
 * Makes file records and changes files on a real disk, so that tests can compare what a record
 * remembers with what is there now. A record is taken first; then the file is rewritten or its
 * folder swapped, and the code under test has to notice. Failed steps are reported through gtest.
 */
#include "tests/results/core/recorded_file.h"

#include "engine/file_identity.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace zendrik::test {

namespace fs = std::filesystem;

FileData RecordOf(const fs::path& file)
{
    struct stat st {};
    EXPECT_EQ(lstat(file.c_str(), &st), 0) << file;
    FileData record;
    record.kind = kindDuplicate;
    record.Name = file.filename().native();
    record.Folder = std::make_shared<const std::string>(file.parent_path().native() + "/");
    TakeIdentity(record, st);
    return record;
}

void RewriteKeepingTimes(const fs::path& file, std::string_view contents)
{
    struct stat before {};
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(stat(file.c_str(), &before), 0) << file;
    ASSERT_EQ(static_cast<off_t>(contents.size()), before.st_size) << "a rewrite of the same size";
    // Opening with both in and out keeps the file from being truncated, so the same inode is
    // overwritten in place.
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out)
        .write(contents.data(), std::streamsize(contents.size()));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    ASSERT_FALSE(after.st_ctim.tv_sec == before.st_ctim.tv_sec && after.st_ctim.tv_nsec == before.st_ctim.tv_nsec)
        << "the file system's clock did not tell the rewrite apart";
}

fs::path SwapFolderForLink(const fs::path& folder, const fs::path& elsewhere)
{
    const fs::path aside = folder.native() + ".aside";
    // The rename has to come first, since the link takes over the folder's name.
    fs::rename(folder, aside);
    fs::create_directory_symlink(elsewhere, folder);
    return aside;
}

}  // namespace zendrik::test
