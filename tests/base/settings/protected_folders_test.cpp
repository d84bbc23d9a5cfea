// Building, reading and applying the protected folders, without a window.

#include "base/settings/protected_folders.h"
#include "base/settings/settings_store.h"
#include "tests/support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace zendrik::settings;

namespace {

class ProtectedFoldersTest : public ::testing::Test {
protected:
    // Only builds the path; nothing is created. The tests use it for missing folders and for
    // links.
    QByteArray path(const char* name) const { return QFile::encodeName(dir.path()) + '/' + name; }
    QByteArray folder(const char* name) const
    {
        QDir().mkpath(QFile::decodeName(path(name)));
        return path(name);
    }
    // Stands in for the process environment, so the results do not depend on who runs the tests.
    // The map is moved into the returned function because that function outlives the argument, and
    // a name that is not in it reads as empty.
    EnvLookup env(std::map<std::string, QByteArray> values) const
    {
        return [values = std::move(values)](const char* name) {
            const auto it = values.find(name);
            return it == values.end() ? QByteArray() : it->second;
        };
    }
    static bool contains(const std::vector<FolderCandidate>& list, const QByteArray& path)
    {
        return std::any_of(list.begin(), list.end(), [&](const FolderCandidate& c) { return c.path == path; });
    }
    QTemporaryDir dir;
};

// Uses lstat because stat would follow the link and report on its target. A path that does not
// exist is not a link.
bool isLink(const char* path)
{
    struct stat info {};
    return ::lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

TEST_F(ProtectedFoldersTest, CandidatesFollowTheEnvironment)
{
    const auto home = folder("home");
    // The slashes are uneven on purpose: HOME and the common folder have one at the end and TMPDIR
    // has none, while the expected candidates have them the other way round. XDG_CONFIG_HOME is
    // left out, so the configuration folder has to come from HOME.
    const auto candidates = protectedFolderCandidates(env({{"HOME", home + "/"},
                                                           {"XDG_DATA_HOME", "relative/data"},
                                                           {"TMPDIR", path("tmp")},
                                                           {"ZENDRIK_COMMON_APPDATA", path("common") + "/"}}));
    EXPECT_TRUE(contains(candidates, "/usr"));
    EXPECT_TRUE(contains(candidates, "/etc"));
    EXPECT_TRUE(contains(candidates, "/opt"));
    EXPECT_FALSE(contains(candidates, "/run")) << "/run/media holds the user's drives";
    EXPECT_TRUE(contains(candidates, home + "/.local/share")) << "a relative XDG folder is ignored";
    EXPECT_TRUE(contains(candidates, home + "/.config"));
    EXPECT_TRUE(contains(candidates, path("tmp") + "/")) << "the temporary folder keeps its slash";
    EXPECT_TRUE(contains(candidates, path("common"))) << "shell folders have none";
    // Building the candidates is not a pure reading: it creates the temporary folder when it is
    // missing.
    EXPECT_TRUE(folderExists(path("tmp"))) << "a missing temporary folder is made";
}

TEST_F(ProtectedFoldersTest, CommonAppDataDefaultsToOpt)
{
    const auto candidates = protectedFolderCandidates(env({{"XDG_CONFIG_HOME", path("config")}}));
    // /opt is among the candidates even when the common folder is set elsewhere, as the test
    // before shows, so finding it somewhere would prove little. The last position is where the
    // fallback has to appear.
    EXPECT_EQ(candidates.back().path, "/opt");
    EXPECT_TRUE(contains(candidates, path("config")));
}

TEST_F(ProtectedFoldersTest, TemporaryFolderFallsBackWhenItCannotBeMade)
{
    // An ordinary file in the place of a parent folder makes creating "file/below" fail for every
    // user, root included, which a permission bit would not.
    QFile blocker(QFile::decodeName(path("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(temporaryFolder(env({{"TMPDIR", path("file") + "/below"}})), "/tmp/");
    EXPECT_EQ(temporaryFolder(env({})), "/tmp/");
}

TEST_F(ProtectedFoldersTest, CollectsExistingFoldersSortedWithoutCaseOrRepeats)
{
    const auto upper = folder("Zeta");
    const auto lower = folder("zeta");
    const auto alpha = folder("alpha");
    const auto beta = folder("Beta");
    ASSERT_EQ(::symlink(beta.constData(), path("link").constData()), 0);
    // Zeta and zeta are two folders on disk but equal without regard to case, so only the first
    // one given remains. The link is offered twice, once with the second member set, and is
    // expected once. The missing and the empty path drop out, which leaves alpha, Beta, link, Zeta
    // in an order that ignores case.
    const auto folders = collectProtectedFolders({
        {upper},
        {lower},
        {beta},
        {path("missing")},
        {alpha},
        {path("link"), true},
        {path("link")},
        {{}},
    });
    EXPECT_EQ(folders, (std::vector<QByteArray>{alpha, beta, path("link"), upper}));
}

TEST_F(ProtectedFoldersTest, SystemLinkFoldersAreListedOnlyWhenRealFolders)
{
    const auto folders = collectProtectedFolders(protectedFolderCandidates(env({})));
    for (const char* name : {"/bin", "/lib", "/sbin"}) {
        // The expectation is worked out on the running machine, because some systems have /bin,
        // /lib and /sbin as real folders and others as links into /usr.
        const bool listed = std::find(folders.begin(), folders.end(), QByteArray(name)) != folders.end();
        EXPECT_EQ(listed, folderExists(name) && !isLink(name)) << name;
    }
    EXPECT_NE(std::find(folders.begin(), folders.end(), QByteArray("/usr")), folders.end());
}

// Files in a Trash are on their way out: the home's and every volume's are protected, but only
// where they are folders, not links to somewhere else.
TEST_F(ProtectedFoldersTest, EveryTrashIsProtected)
{
    // The mount provides a second volume of 1 MiB, separate from the home. It has to come before
    // the folders below, or the mount would cover them. Where mounting is refused the test is
    // skipped, not failed.
    zendrik::test::TmpfsMount volume(path("volume").toStdString(), 1 << 20);
    if (!volume.mounted())
        GTEST_SKIP() << volume.refusal();
    const QByteArray user = QByteArray::number(::getuid());
    // The user's number is part of both names: for user 1000 these are .Trash-1000 and .Trash/1000
    // at the top of the volume.
    const QByteArray ownTrash = folder("volume/.Trash-") + user;
    QDir().mkpath(QFile::decodeName(ownTrash));
    const QByteArray sharedTrash = folder("volume/.Trash") + '/' + user;
    QDir().mkpath(QFile::decodeName(sharedTrash));
    const QByteArray homeTrash = folder("home/.local/share/Trash");
    folder("linked");
    // The link leads to a folder that does exist, so its absence from the list can only be due to
    // its being a link.
    ASSERT_EQ(::symlink(folder("elsewhere").constData(), path("linked/Trash").constData()), 0);

    // Collects afresh for a given data folder, which is named relative to the temporary folder and
    // passed on as an absolute path.
    const auto protectedNow = [&](const char* dataHome) {
        return collectProtectedFolders(
            protectedFolderCandidates(env({{"HOME", path("home")}, {"XDG_DATA_HOME", path(dataHome)}})));
    };
    const auto folders = protectedNow("home/.local/share");
    for (const QByteArray& trash : {homeTrash, ownTrash, sharedTrash})
        EXPECT_NE(std::find(folders.begin(), folders.end(), trash), folders.end()) << trash.constData();
    const auto throughLink = protectedNow("linked");
    EXPECT_EQ(std::find(throughLink.begin(), throughLink.end(), path("linked/Trash")), throughLink.end());
}

TEST_F(ProtectedFoldersTest, StoredFoldersAreMatchedWithoutRegardToCase)
{
    const std::vector<QByteArray> folders{"/etc", "/Opt", "/usr"};
    const auto marks = [](const std::vector<ProtectedFolder>& list) {
        std::vector<bool> checked;
        for (const auto& f : list)
            checked.push_back(f.checked);
        return checked;
    };
    // Nothing stored means that no choice was ever made, and every folder is checked. A stored
    // empty list is a choice and checks none.
    EXPECT_EQ(marks(markProtectedFolders(folders, std::nullopt)), (std::vector<bool>{true, true, true}));
    // "/opt" finds "/Opt" and "/USR" finds "/usr", while "/etc" is not in the stored list and
    // loses its check.
    EXPECT_EQ(marks(markProtectedFolders(folders, QStringList{"/opt", "/USR"})),
              (std::vector<bool>{false, true, true}));
    EXPECT_EQ(marks(markProtectedFolders(folders, QStringList{})), (std::vector<bool>{false, false, false}));

    SettingsStore store(dir.filePath(QStringLiteral("z.conf")));
    EXPECT_FALSE(readProtectedFolders(store).has_value());
    store.writeProtectDirs({"/USR", "/Etc", "/usr"}, true);
    // Reading puts the texts in lower case, sorts them and drops repeats, so the three written
    // entries come back as two.
    EXPECT_EQ(*readProtectedFolders(store), (QStringList{"/etc", "/usr"}));
}

TEST_F(ProtectedFoldersTest, ApplyWritesCheckedFoldersAndReturnsThePrefixes)
{
    SettingsStore store(dir.filePath(QStringLiteral("z.conf")));
    store.writeProtectDirs({"/old1", "/old2", "/old3"}, true);
    // /opt is unchecked, so it must be missing from both the returned prefixes and the stored set.
    const std::vector<ProtectedFolder> list{{"/etc", true}, {"/opt", false}, {"/tmp/", true}};

    EXPECT_EQ(applyProtectedFolders(list, {true, true, false}, store), (std::vector<std::string>{"/etc", "/tmp/"}));
    // Two checked folders overwrite the entries at 0 and 1, and the third old entry stays because
    // nothing clears the group.
    EXPECT_EQ(*store.protectDirs(), (QStringList{"/etc", "/tmp/", "/old3"})) << "unchanged: values are overwritten";

    EXPECT_EQ(applyProtectedFolders(list, {true, true, true}, store).size(), 2u);
    EXPECT_EQ(*store.protectDirs(), (QStringList{"/etc", "/tmp/"})) << "changed: the group is rewritten";

    // Switching protection off empties only the prefixes used for this run; the stored choice is
    // still there for when it is switched on again.
    EXPECT_TRUE(applyProtectedFolders(list, {true, false, true}, store).empty()) << "protection off";
    EXPECT_EQ(*store.protectDirs(), (QStringList{"/etc", "/tmp/"}));

    const std::vector<ProtectedFolder> none{{"/etc", false}};
    // Nothing is checked and the list counts as changed, so an enabled list would have emptied the
    // stored set here.
    EXPECT_TRUE(applyProtectedFolders(none, {false, true, true}, store).empty()) << "a disabled list";
    EXPECT_EQ(*store.protectDirs(), (QStringList{"/etc", "/tmp/"})) << "leaves the stored set alone";
}

}  // namespace
