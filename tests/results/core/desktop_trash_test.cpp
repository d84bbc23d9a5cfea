// The desktop trash on real folders: a file lands in the trash's files/ folder with its info/
// entry, names that are not UTF-8 and names already in the trash, a home whose data folder does
// not exist yet or is a file, another volume's trash, a second mount of the home volume, a
// volume without a usable trash, a rename that is refused, and what lies inside a trash.

#include "tests/engine/child_process.h"
#include "results/core/desktop_trash.h"

#include "tests/results/core/recorded_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmpfs_mount.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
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

// A folder or file of the temporary folder mounted a second time on another place in it.
class BindMount {
public:
    BindMount(const fs::path& what, const fs::path& where) : where_(where)
    {
        mounted_ = mount(what.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted_)
            refusal_ = "cannot bind-mount " + what.string() + ": " + std::strerror(errno);
    }
    ~BindMount()
    {
        if (mounted_)
            umount2(where_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& refusal() const { return refusal_; }

private:
    fs::path where_;
    bool mounted_ = false;
    std::string refusal_;
};

TrashOutcome trashFile(TrashRun& run, const fs::path& file)
{
    const FileData record = test::RecordOf(file);
    return run.Trash(results::OpenRecordedFile(record), record);
}

TrashOutcome trashFile(const std::string& homeTrash, const fs::path& file)
{
    TrashRun run(homeTrash);
    return trashFile(run, file);
}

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
    if (c.nameInTrashAlready) {
        folder.write("share/Trash/files/" + c.name, "older");
        folder.write("share/Trash/info/" + c.name + ".trashinfo", "[Trash Info]\n");
    }

    const TrashOutcome outcome = trashFile(trash, file);

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    const fs::path inTrash = fs::path(trash) / "files" / c.trashName;
    EXPECT_EQ(outcome.trashedAs, inTrash.string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    EXPECT_EQ(test::ReadFile(inTrash), "contents");
    const fs::path entry = fs::path(trash) / "info" / (c.trashName + ".trashinfo");
    EXPECT_TRUE(test::ReadFile(entry).starts_with("[Trash Info]\nPath="));
    EXPECT_NE(test::ReadFile(entry).find("\nDeletionDate="), std::string::npos);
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
    EnvironmentValue home("HOME", (folder / "home").string());
    EnvironmentValue dataHome("XDG_DATA_HOME", std::nullopt);
    WorkingFolder work(folder / "work");

    const std::string trash = HomeTrashFolder();
    EXPECT_EQ(trash, (folder / "home/.local/share/Trash").string());
    const TrashOutcome outcome = trashFile(trash, file);

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    EXPECT_EQ(test::ReadFile(folder / "home/.local/share/Trash/files/a.txt"), "contents");
    EXPECT_TRUE(fs::exists(folder / "home/.local/share/Trash/info/a.txt.trashinfo"));
    EXPECT_TRUE(fs::is_empty(folder / "work"));
    for (const char* made : {"home/.local", "home/.local/share/Trash", "home/.local/share/Trash/files"}) {
        struct stat info {};
        ASSERT_EQ(stat((folder / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

// The variable names the data folder; where the trash exists behind a link, it is named by the
// folders it really lies in, as the search names the files in it.
TEST(HomeTrash, FollowsTheDataHomeVariable)
{
    {
        EnvironmentValue dataHome("XDG_DATA_HOME", "/somewhere/data");
        EXPECT_EQ(HomeTrashFolder(), "/somewhere/data/Trash");
    }
    test::TempFolder folder;
    fs::create_directories(folder / "real/Trash");
    fs::create_directory_symlink(folder / "real", folder / "linked");
    EnvironmentValue dataHome("XDG_DATA_HOME", (folder / "linked").string());
    EXPECT_EQ(HomeTrashFolder(), (folder / "real/Trash").string());
}

// One run, many files, two trashes: each file goes, every entry is complete, and the run goes
// on after it made what it wrote durable.
TEST(TrashRun, FlushesWhatItWroteAndGoesOn)
{
    test::TempFolder folder;
    test::TmpfsMount volume(folder / "volume", 1 << 20);
    const std::string home = (folder / "share/Trash").string();
    std::vector<fs::path> files = {folder.write("data/a.txt", "a"), folder.write("data/b.txt", "b")};
    if (volume.mounted())
        files.push_back(folder.write("volume/c.txt", "c"));
    const std::string uid = std::to_string(getuid());
    {
        TrashRun run(home);
        for (size_t i = 0; i < files.size(); ++i) {
            const TrashOutcome outcome = trashFile(run, files[i]);
            ASSERT_TRUE(outcome.trashed) << outcome.failure;
            if (i == 0)
                run.Flush();
        }
        run.Flush();
        run.Flush();
    }
    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_EQ(test::ReadFile(fs::path(home) / "files" / name), std::string(1, name[0]));
        EXPECT_EQ(recordedPath(fs::path(home) / "info" / (std::string(name) + ".trashinfo")),
                  (folder / "data" / name).string());
    }
    if (volume.mounted()) {
        EXPECT_EQ(recordedPath(folder / ("volume/.Trash-" + uid) / "info/c.txt.trashinfo"), "c.txt");
    }
}

// Another volume: its own .Trash-<uid> takes the file and records the path below the volume's
// top; where that trash cannot be made, the file stays where it is.
TEST(VolumeTrash, TakesFilesOfItsVolumeOrNone)
{
    test::TempFolder folder;
    test::TmpfsMount volume(folder / "volume", 1 << 20);
    if (!volume.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << volume.refusal();
    const std::string home = (folder / "share/Trash").string();
    const std::string uid = std::to_string(getuid());
    const fs::path file = folder.write("volume/sub/a.txt", "contents");

    const TrashOutcome outcome = trashFile(home, file);

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    EXPECT_EQ(outcome.trashedAs, (folder / ("volume/.Trash-" + uid) / "files/a.txt").string());
    EXPECT_EQ(recordedPath(folder / ("volume/.Trash-" + uid) / "info/a.txt.trashinfo"), "sub/a.txt");
    EXPECT_FALSE(fs::exists(fs::path(home)));

    // A plain file where the volume's trash would go, and no shared .Trash: no usable trash.
    fs::remove_all(folder / ("volume/.Trash-" + uid));
    folder.write("volume/.Trash-" + uid, "");
    const fs::path other = folder.write("volume/sub/b.txt", "kept");
    const TrashOutcome refused = trashFile(home, other);
    EXPECT_FALSE(refused.trashed);
    EXPECT_NE(refused.failure.find("No usable Trash"), std::string::npos) << refused.failure;
    EXPECT_EQ(test::ReadFile(other), "kept");
}

// A data folder that is a file leaves the home trash unusable, and only that: files of the
// home volume stay and say why, files of another volume go to its trash.
TEST(VolumeTrash, ADataHomeThatIsAFileStopsOnlyTheHomeTrash)
{
    test::TempFolder folder;
    const fs::path notAFolder = folder.write("data-home", "a file");
    EnvironmentValue dataHome("XDG_DATA_HOME", notAFolder.string());
    const fs::path homeFile = folder.write("data/a.txt", "stays");
    TrashRun run;

    const TrashOutcome refused = trashFile(run, homeFile);
    EXPECT_FALSE(refused.trashed);
    EXPECT_NE(refused.failure.find("Cannot make the Trash folder " + (notAFolder / "Trash").string()),
              std::string::npos)
        << refused.failure;
    EXPECT_EQ(test::ReadFile(homeFile), "stays");

    test::TmpfsMount volume(folder / "volume", 1 << 20);
    if (!volume.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here, so no other volume: " << volume.refusal();
    const TrashOutcome outcome = trashFile(run, folder.write("volume/b.txt", "goes"));
    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    EXPECT_EQ(test::ReadFile(outcome.trashedAs), "goes");
}

// The home volume mounted a second time: a file reached through that mount cannot be renamed
// into the home trash, so it goes to the trash at the top of the mount it lies in.
TEST(VolumeTrash, AFileOnASecondMountOfTheHomeVolumeGoesToThatMountsTrash)
{
    test::TempFolder folder;
    fs::create_directories(folder / "bound");
    folder.write("data/sub/a.txt", "contents");
    const BindMount bound(folder / "data", folder / "bound");
    if (!bound.mounted())
        GTEST_SKIP() << bound.refusal();
    const std::string home = (folder / "share/Trash").string();
    const std::string uid = std::to_string(getuid());

    const TrashOutcome outcome = trashFile(home, folder / "bound/sub/a.txt");

    ASSERT_TRUE(outcome.trashed) << outcome.failure;
    EXPECT_EQ(outcome.trashedAs, (folder / ("bound/.Trash-" + uid) / "files/a.txt").string());
    EXPECT_EQ(recordedPath(folder / ("bound/.Trash-" + uid) / "info/a.txt.trashinfo"), "sub/a.txt");
    EXPECT_TRUE(fs::is_empty(fs::path(home) / "info")) << "the entry made in the home trash first is gone";
}

// A file that is a mount point cannot be renamed: it stays, and so does nothing in the trash.
TEST(VolumeTrash, ARefusedRenameTakesItsInfoEntryBack)
{
    test::TempFolder folder;
    const fs::path file = folder.write("data/a.txt", "stays");
    folder.write("data/other.txt", "other");
    const BindMount covered(folder / "data/other.txt", file);
    if (!covered.mounted())
        GTEST_SKIP() << covered.refusal();
    const std::string home = (folder / "share/Trash").string();

    const TrashOutcome outcome = trashFile(home, file);

    EXPECT_FALSE(outcome.trashed);
    EXPECT_NE(outcome.failure.find("Cannot move " + file.string()), std::string::npos) << outcome.failure;
    EXPECT_TRUE(fs::is_empty(fs::path(home) / "info"));
    EXPECT_TRUE(fs::is_empty(fs::path(home) / "files"));
    EXPECT_EQ(test::ReadFile(file), "other");
}

// A file whose own folder cannot be written stays, and the message names that folder, not the
// Trash, which could take it.
TEST(HomeTrash, AFolderThatCannotBeWrittenIsNamedAsTheCause)
{
    test::TempFolder folder;
    const fs::path file = folder.write("locked/a.txt", "stays");
    const std::string home = (folder / "share/Trash").string();
    fs::create_directories(fs::path(home) / "files");
    fs::create_directories(fs::path(home) / "info");
    for (const fs::path& open :
         {folder.path(), folder / "share", fs::path(home), fs::path(home) / "files", fs::path(home) / "info"})
        fs::permissions(open, fs::perms::all);
    fs::permissions(folder / "locked", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    const auto failure = test::RunInChild([&] {
        if (!test::BecomeNobody())
            return std::string("no nobody");
        const TrashOutcome outcome = trashFile(home, file);
        return outcome.trashed ? std::string("trashed") : outcome.failure;
    });
    ASSERT_TRUE(failure);
    if (*failure == "no nobody")
        GTEST_SKIP() << "this system does not let a test process become nobody";
    EXPECT_NE(failure->find((folder / "locked").string()), std::string::npos) << *failure;
    EXPECT_EQ(failure->find("into " + home), std::string::npos) << *failure;
    EXPECT_EQ(test::ReadFile(file), "stays");
    EXPECT_TRUE(fs::is_empty(fs::path(home) / "info"));
}

TEST(IsInTrash, KnowsTheHomeTrashAndEveryVolumesTrash)
{
    const std::string home = "/home/ann/.local/share/Trash";
    const std::pair<std::string, bool> cases[] = {
        {"/home/ann/.local/share/Trash/files/a.txt", true},
        {"/home/ann/.local/share/Trash", false},
        {"/home/ann/.local/share/Trash2/a.txt", false},
        {"/media/usb/.Trash-1000/files/a.txt", true},
        {"/media/usb/.Trash/1000/files/a.txt", true},
        {"/media/usb/.Trash/notes/a.txt", false},
        {"/media/usb/.Trash-x/a.txt", false},
        {"/media/usb/.Trash-1000", false},
        {"/home/ann/a.txt", false},
    };
    for (const auto& [path, inTrash] : cases)
        EXPECT_EQ(IsInTrash(path, home), inTrash) << path;
}

}  // namespace
}  // namespace zendrik
