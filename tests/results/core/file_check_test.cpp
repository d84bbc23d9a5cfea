// Whether a recorded file is still the one the search compared, looked at through its folder
// opened from the root without following a link.

#include "results/core/file_check.h"

#include "tests/results/core/recorded_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// A failed fstat is recorded as a test failure but does not stop the test; the caller then gets a
// struct of zeros.
struct stat StatOf(int fd)
{
    struct stat st {};
    EXPECT_EQ(fstat(fd, &st), 0);
    return st;
}

TEST(OpenFolderNoFollow, OpensTheFolderItself)
{
    const test::TempFolder tmp;
    fs::create_directories(tmp / "a" / "odd\xFF");
    const UniqueFd folder = OpenFolderNoFollow((tmp / "a" / "odd\xFF").native() + "/");
    ASSERT_GE(folder.Get(), 0) << strerror(errno);
    struct stat expected {};
    ASSERT_EQ(stat((tmp / "a" / "odd\xFF").c_str(), &expected), 0);
    // The inode number shows that the descriptor is for this very folder, whatever path led to it.
    EXPECT_EQ(StatOf(folder.Get()).st_ino, expected.st_ino);
    // A descriptor opened with O_PATH would pass the checks above but fail here with EBADF, since
    // fsync needs a folder that was really opened.
    EXPECT_EQ(fsync(folder.Get()), 0) << "a folder acted in can be flushed";
}

TEST(OpenFolderNoFollow, RefusesALinkAnywhereOnThePath)
{
    const test::TempFolder tmp;
    fs::create_directories(tmp / "real" / "inner");
    fs::create_directory_symlink(tmp / "real", tmp / "link");
    // The link is tried in the middle of the path and as its last piece. O_NOFOLLOW on a single
    // open covers only the last piece, so the first case needs each step to be checked.
    for (const fs::path& through : {tmp / "link" / "inner", tmp / "link"}) {
        // Calls that succeed do not reset errno, so it is cleared to keep an older value from
        // passing the check below.
        errno = 0;
        EXPECT_LT(OpenFolderNoFollow(through.native() + "/").Get(), 0) << through;
        EXPECT_NE(errno, 0);
    }
    EXPECT_LT(OpenFolderNoFollow((tmp / "real").native()).Get(), 0) << "a folder path ends in '/'";
    EXPECT_EQ(errno, EINVAL);
}

TEST(OpenFolderNoFollow, ReachesFoldersDeeperThanOneCallTakes)
{
    const test::TempFolder tmp;
    // One name of 200 bytes is within the usual limit of 255; it is the path as a whole that has
    // to become too long.
    const std::string piece(200, 'd');
    UniqueFd at(open(tmp.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string path = tmp.path().native();
    // Each round adds 201 bytes. With a PATH_MAX of 4096 and a temporary path of 20 bytes, the
    // loop stops after 22 folders at 4442 bytes, too long for a single call by path, which is why
    // each folder is made relative to its parent.
    while (path.size() <= PATH_MAX + 300) {
        ASSERT_EQ(mkdirat(at.Get(), piece.c_str(), 0700), 0);
        // The argument is evaluated first, so openat still has the parent's descriptor to work
        // from when the new one takes its place.
        at.Reset(openat(at.Get(), piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        path += "/" + piece;
    }
    const UniqueFd folder = OpenFolderNoFollow(path + "/");
    ASSERT_GE(folder.Get(), 0) << strerror(errno);
    EXPECT_EQ(StatOf(folder.Get()).st_ino, StatOf(at.Get()).st_ino);
    // The temporary folder cannot remove a tree this deep by its paths: take it down from here.
    while (path.size() > tmp.path().native().size()) {
        // Cutting the last piece off leaves the parent's path. The innermost folder goes first,
        // because AT_REMOVEDIR removes only empty folders, and the loop ends once the path is the
        // temporary folder's own again.
        path.resize(path.rfind('/'));
        const UniqueFd parent(OpenFolderNoFollow(path + "/"));
        ASSERT_EQ(unlinkat(parent.Get(), piece.c_str(), AT_REMOVEDIR), 0);
    }
}

// One thing done to the file between recording and checking, with the answer that both ways of
// checking must then give.
struct ChangeCase {
    const char* what;
    std::function<void(const fs::path& file)> change;
    FileChange expected;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.what;
}

class FileChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(FileChangeTest, TellsWhatTheEntryIsNow)
{
    const test::TempFolder tmp;
    const fs::path file = tmp.write("data/f.txt", "same");
    const FileData record = test::RecordOf(file);
    const FolderFile opened = OpenRecordedFile(record);
    // Without this a case could report a change that was there before its own change was made.
    ASSERT_EQ(opened.change, FileChange::Same);

    GetParam().change(file);

    // The first check has only the record and must find the folder anew; the second uses the
    // folder opened before the change. They must agree, since the folder itself was not touched.
    EXPECT_EQ(CheckFileUnchanged(record), GetParam().expected);
    EXPECT_EQ(RecheckInFolder(opened, record), GetParam().expected) << "in the folder already open";
    const std::error_code failure = RecheckFailure(opened, record);
    // A missing file is a failure as well, but its error value is left open here; only a changed
    // file is held to ESTALE.
    EXPECT_EQ(!failure, GetParam().expected == FileChange::Same);
    if (GetParam().expected == FileChange::Changed) {
        EXPECT_EQ(failure.value(), ESTALE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangeTest,
    testing::Values(ChangeCase{"untouched", [](const fs::path&) {}, FileChange::Same},
                    ChangeCase{"rewritten with its times put back",
                               [](const fs::path& f) { test::RewriteKeepingTimes(f, "SAME"); }, FileChange::Changed},
                    ChangeCase{"grown", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "more"; },
                               FileChange::Changed},
                    ChangeCase{"replaced by a copy",
                               [](const fs::path& f) {
                                   // The copy has the same bytes under the same name but is
                                   // another inode, moved over the old file by the rename.
                                   fs::copy_file(f, f.native() + ".new");
                                   fs::rename(f.native() + ".new", f);
                               },
                               FileChange::Changed},
                    ChangeCase{"replaced by a link to itself",
                               [](const fs::path& f) {
                                   // Following the link would lead to the recorded file itself, so
                                   // the check has to judge the entry and not what it points to.
                                   fs::rename(f, f.native() + ".real");
                                   fs::create_symlink(f.native() + ".real", f);
                               },
                               FileChange::Changed},
                    ChangeCase{"replaced by a folder",
                               [](const fs::path& f) {
                                   fs::remove(f);
                                   fs::create_directory(f);
                               },
                               FileChange::Changed},
                    ChangeCase{"gone", [](const fs::path& f) { fs::remove(f); }, FileChange::Gone}),
    [](const testing::TestParamInfo<ChangeCase>& info) {
        // Test names take no blanks, so "replaced by a copy" becomes "replacedbyacopy"; the
        // descriptions must still differ once stripped.
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// The folder swapped for a link to another folder that holds a file alike in every way it
// shows: the record's file is out of reach, and nothing leads to the other one.
TEST(OpenRecordedFile, AFolderSwappedForALinkLeadsNowhere)
{
    const test::TempFolder tmp;
    const fs::path file = tmp.write("data/f.txt", "same");
    const FileData record = test::RecordOf(file);
    tmp.write("decoy/f.txt", "same");
    test::SwapFolderForLink(tmp / "data", tmp / "decoy");

    const FolderFile opened = OpenRecordedFile(record);
    EXPECT_LT(opened.folder.Get(), 0);
    EXPECT_NE(opened.error, 0);
    // Gone also covers a file that can't be reached; the stored error tells why, and the recheck
    // passes that on instead of ESTALE.
    EXPECT_EQ(opened.change, FileChange::Gone);
    EXPECT_EQ(RecheckFailure(opened, record).value(), opened.error);
    EXPECT_EQ(CheckFileUnchanged(record), FileChange::Gone);
}

}  // namespace
}  // namespace zendrik::results
