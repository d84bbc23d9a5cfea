// The desktop trash on real folders: a file lands in the trash's files/ folder with its info/
// entry, names that are not UTF-8 and names already in the trash, a home whose data folder does
// not exist yet, another volume's trash, a volume without a usable trash, and the recycle worker.

#include "desktop_trash.h"
#include "recycle_thread.h"

#include "temp_folder.h"
#include "tmpfs_mount.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace zendrik {
namespace {

namespace fs = std::filesystem;

// The Path= line of an info entry.
std::string recordedPath(const fs::path& entry)
{
    // The text after the five characters of "Path=" is returned with its percent escapes still in
    // place, so callers compare against the escaped form. An entry without such a line gives an
    // empty string.
    std::istringstream lines(test::ReadFile(entry));
    std::string line;
    while (std::getline(lines, line))
        if (line.starts_with("Path="))
            return line.substr(5);
    return {};
}

// Sets an environment variable (or clears it) for the life of the holder.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~EnvironmentValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the holder; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all. The destructor then clears it again instead of
    // leaving it set to an empty string, which a program can tell apart.
    std::optional<std::string> old_;
};

// Changes the current folder of the whole process and goes back at the end of the scope. A holder
// declared after the TempFolder it points into is destroyed first, so the process has left the
// folder before the TempFolder goes.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

// One row of the test below. The name in the trash and the name in the info entry are separate
// fields because they can differ: a second a.txt is stored as a.txt.2, yet its entry must still
// record a.txt as the place it came from.
struct HomeCase {
    const char* what;
    std::string name;
    bool nameInTrashAlready;
    std::string trashName;
    std::string escapedName;
};

class HomeTrashTest : public testing::TestWithParam<HomeCase> {};

TEST_P(HomeTrashTest, TheFileIsInTheTrashWithItsInfoEntry)
{
    const HomeCase& c = GetParam();
    test::TempFolder folder;
    const fs::path file = folder.write("data/" + c.name, "contents");
    const std::string trash = (folder / "share/Trash").string();
    // Both the file and its info entry are put there first, so the name is fully taken. The
    // newcomer has to get another name, and the older file must still read "older" afterwards.
    if (c.nameInTrashAlready) {
        folder.write("share/Trash/files/" + c.name, "older");
        folder.write("share/Trash/info/" + c.name + ".trashinfo", "[Trash Info]\n");
    }

    const TrashOutcome outcome = MoveToTrash(file.string(), trash);

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    const fs::path inTrash = fs::path(trash) / "files" / c.trashName;
    EXPECT_EQ(outcome.trashedAs, inTrash.string());
    // symlink_status does not follow links, so even a dangling link left at the old place would
    // count as the file still being there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    EXPECT_EQ(test::ReadFile(inTrash), "contents");
    // The entry is named after the file in the trash and not after the original: a.txt.2 belongs
    // to a.txt.2.trashinfo.
    const fs::path entry = fs::path(trash) / "info" / (c.trashName + ".trashinfo");
    EXPECT_TRUE(test::ReadFile(entry).starts_with("[Trash Info]\nPath="));
    EXPECT_NE(test::ReadFile(entry).find("\nDeletionDate="), std::string::npos);
    // Only the file name is expected in escaped form, as in caf%E9%20x.txt for the byte E9 and a
    // blank. The temporary folder's own path is compared as it is, so it must not hold characters
    // that need escaping.
    EXPECT_EQ(recordedPath(entry), (folder / "data").string() + "/" + c.escapedName);
    if (c.nameInTrashAlready) {
        EXPECT_EQ(test::ReadFile(fs::path(trash) / "files" / c.name), "older");
    }
}

INSTANTIATE_TEST_SUITE_P(Names, HomeTrashTest,
                         testing::Values(HomeCase{"plain", "a.txt", false, "a.txt", "a.txt"},
                                         HomeCase{"not UTF-8, blank", "caf\xE9 x.txt", false, "caf\xE9 x.txt",
                                                  "caf%E9%20x.txt"},
                                         HomeCase{"taken in the trash", "a.txt", true, "a.txt.2", "a.txt"}),
                         [](const testing::TestParamInfo<HomeCase>& info) {
                             std::string name = info.param.what;
                             // GoogleTest does not accept blanks or punctuation in parameter
                             // names, so "not UTF-8, blank" becomes notUTF8blank. What remains
                             // must still differ from row to row. The cast matters because isalnum
                             // is undefined for negative char values.
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// A home whose data folder does not exist yet: the trash is made there, private to the user,
// and nothing lands below the current folder.
TEST(HomeTrash, IsMadeWhereTheDataFolderIsMissing)
{
    test::TempFolder folder;
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "work");
    const fs::path file = folder.write("data/a.txt", "contents");
    // With XDG_DATA_HOME cleared, the trash folder has to be derived from HOME, here as
    // home/.local/share/Trash. Both variables are restored when the test ends.
    EnvironmentValue home("HOME", (folder / "home").string());
    EnvironmentValue dataHome("XDG_DATA_HOME", std::nullopt);
    // The process stands in an empty folder during the move, so a path wrongly taken as relative
    // would leave something here for the is_empty check to find.
    WorkingFolder work(folder / "work");

    const std::string trash = HomeTrashFolder();
    EXPECT_EQ(trash, (folder / "home/.local/share/Trash").string());
    const TrashOutcome outcome = MoveToTrash(file.string(), trash);

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    EXPECT_EQ(test::ReadFile(folder / "home/.local/share/Trash/files/a.txt"), "contents");
    EXPECT_TRUE(fs::exists(folder / "home/.local/share/Trash/info/a.txt.trashinfo"));
    EXPECT_TRUE(fs::is_empty(folder / "work"));
    // The parent .local is in the list because folders made on the way to the trash must be
    // private too. The mask drops the file type and the set-id and sticky bits, leaving the access
    // bits to compare with 0700.
    for (const char* made : {"home/.local", "home/.local/share/Trash", "home/.local/share/Trash/files"}) {
        struct stat info {};
        ASSERT_EQ(stat((folder / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

TEST(HomeTrash, FollowsTheDataHomeVariable)
{
    EnvironmentValue dataHome("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(HomeTrashFolder(), "/somewhere/data/Trash");
}

// Another volume: its own .Trash-<uid> takes the file and records the path below the volume's
// top; where that trash cannot be made, the file stays where it is.
TEST(VolumeTrash, TakesFilesOfItsVolumeOrNone)
{
    test::TempFolder folder;
    // The mount gives the file a different device from the home trash, although both lie below the
    // same temporary folder. Where mounting is refused the test is skipped, not failed.
    test::TmpfsMount volume(folder / "volume", 1 << 20);
    if (!volume.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << volume.refusal();
    const std::string home = (folder / "share/Trash").string();
    const std::string uid = std::to_string(getuid());
    const fs::path file = folder.write("volume/sub/a.txt", "contents");

    const TrashOutcome outcome = MoveToTrash(file.string(), home);

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    EXPECT_EQ(outcome.trashedAs, (folder / ("volume/.Trash-" + uid) / "files/a.txt").string());
    EXPECT_EQ(recordedPath(folder / ("volume/.Trash-" + uid) / "info/a.txt.trashinfo"), "sub/a.txt");
    // is_empty throws for a folder that does not exist, so this line also needs the home trash's
    // files folder to have been made, with nothing put into it.
    EXPECT_TRUE(fs::is_empty(fs::path(home) / "files"));

    // A plain file where the volume's trash would go, and no shared .Trash: no usable trash.
    fs::remove_all(folder / ("volume/.Trash-" + uid));
    folder.write("volume/.Trash-" + uid, "");
    const fs::path other = folder.write("volume/sub/b.txt", "kept");
    const TrashOutcome refused = MoveToTrash(other.string(), home);
    EXPECT_FALSE(refused.trashed);
    EXPECT_NE(refused.failure.find("No usable Trash"), std::string::npos) << refused.failure;
    // A refusal must leave the file untouched; it is neither deleted nor carried over to the home
    // trash.
    EXPECT_EQ(test::ReadFile(other), "kept");
}

TEST(RecycleThread, MovesEachFileAndReportsAtTheEnd)
{
    test::TempFolder folder;
    TOperationState state;
    TRecycleThread worker(state);
    worker.HomeTrash = (folder / "share/Trash").string();
    // The missing file stands in the middle on purpose: its failure must not keep b.txt from being
    // moved.
    worker.FileList = {folder.write("a.txt", "a").string(), (folder / "missing.txt").string(),
                       folder.write("b.txt", "b").string()};
    bool workingAtFinish = false;
    // The flags are sampled inside the callback because both are down again once WaitFor has
    // returned. This shows that OnFinished is called while the run still counts as working.
    worker.OnFinished = [&](TRecycleThread&) { workingAtFinish = state.Working && state.ThreadWorking; };

    worker.Start();
    worker.WaitFor();

    EXPECT_TRUE(workingAtFinish);
    EXPECT_FALSE(state.Working);
    EXPECT_FALSE(state.ThreadWorking);
    // There is one outcome for each listed file, in the order of FileList, failures included. The
    // size is asserted first because the lines below index into the list.
    ASSERT_EQ(worker.Outcomes().size(), 3u);
    EXPECT_TRUE(worker.Outcomes()[0].trashed);
    EXPECT_FALSE(worker.Outcomes()[1].trashed);
    EXPECT_FALSE(worker.Outcomes()[1].failure.empty());
    EXPECT_TRUE(worker.Outcomes()[2].trashed);
    EXPECT_TRUE(fs::exists(folder / "share/Trash/files/b.txt"));
}

TEST(RecycleThread, AStopEndsTheRunBeforeTheNextFile)
{
    test::TempFolder folder;
    TOperationState state;
    // The stop is requested before Start, so the run must not clear the request as it begins, or
    // a.txt would be moved.
    state.CancelProcess = true;
    TRecycleThread worker(state);
    worker.HomeTrash = (folder / "share/Trash").string();
    worker.FileList = {folder.write("a.txt", "a").string()};
    bool finished = false;
    worker.OnFinished = [&](TRecycleThread&) { finished = true; };

    worker.Start();
    worker.WaitFor();

    // A stopped run still reports its end through OnFinished. A file that was not reached gets no
    // outcome, not even a failed one.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(worker.Outcomes().empty());
    EXPECT_TRUE(fs::exists(folder / "a.txt"));
}

}  // namespace
}  // namespace zendrik
