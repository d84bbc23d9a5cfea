/*
 * Drives the installer through its start-up and shutdown hooks in a temporary folder and checks
 * which files remain, which messages were given and whether the process was asked to end. The
 * state file, the package and its signature together decide the outcome, so most tests prepare
 * these, call a hook and compare the folder afterwards. EndProcess only counts in the fixture,
 * which lets a test go on after an installation and simulate the next start with a new installer.
 * Signature checks on large files run in a child process with limited memory.
 */
#include "webupdate/ini_file.h"
#include "tests/webupdate/installer_fixture.h"
#include "webupdate/pending_deletes.h"
#include "webupdate/update_state.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

using namespace zendrik::update;
using namespace zendrik::test;
namespace fs = std::filesystem;

namespace {

// Inherits the folders, keys and counters of the fixture, and remembers the current folder so that
// a test cannot leave the process elsewhere.
class InstallerTest : public testing::Test, public InstallerFixture {
protected:
    InstallerTest() : Cwd(fs::current_path()) {}
    // The body runs before the temporary folders of the base are destroyed.
    ~InstallerTest() override { fs::current_path(Cwd); }

    // The program's folder with an old program file, and a package that replaces it.
    void prepare()
    {
        // Comes first because it creates the Data folder that the following files go into.
        installProbe();
        writeFile(Data / "zendrik", "old program");
        placeSignedPackage(rawPackage(1, {{u"zendrik", "new program"}, {u"data\\lang\\german.lng", "Deutsch"}}));
    }

    // Computed anew at each call from the paths only, so it may be used before the files exist.
    UpdateFiles files() const { return UpdateFiles::in(Data); }
    fs::path Cwd;
};

TEST_F(InstallerTest, StateDecidesWhetherThePackageIsInstalled)
{
    struct Case {
        const char* name;
        std::optional<std::string> state;  // the state file's text; none: no state file
        bool installs;
        bool removesPackage;
    };
    // Without a state file the package counts as ready. With one, only ready=1 together with
    // installed=0 installs: a missing installed value or an empty file leaves the package waiting,
    // and installed=1 makes it rubbish to clear away.
    const std::vector<Case> cases = {
        {"no state file", std::nullopt, true, false},
        {"ready", "[update]\nready=1\ninstalled=0\n", true, false},
        {"installed", "[update]\nready=1\ninstalled=1\n", false, true},
        {"not ready", "[update]\nready=0\ninstalled=0\n", false, false},
        {"installed missing", "[update]\nready=1\n", false, false},
        {"empty state file", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the folder and the counter are reset, or an earlier
        // installation would show in the next case.
        fs::remove_all(Data);
        Ended = 0;
        prepare();
        if (c.state)
            writeFile(files().StateFile, *c.state);
        UpdateInstaller installer(settings());
        installer.StartupHook();
        EXPECT_EQ(readFile(Data / "zendrik"), c.installs ? "new program" : "old program");
        EXPECT_EQ(Ended, c.installs ? 1 : 0);
        // The package is still there right after installing. It goes at a later start, when the
        // state says installed.
        EXPECT_EQ(fs::exists(files().PackageFile), !c.removesPackage);
        EXPECT_EQ(fs::exists(files().SignatureFile), !c.removesPackage);
        if (c.installs) {
            EXPECT_EQ(readUpdateState(files().StateFile).Installed, "1");
            EXPECT_EQ(readFile(Data / "data/lang/german.lng"), "Deutsch");
        }
    }
    // Messages are collected over all cases, so one check at the end covers them.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(InstallerTest, InstallRestartsTheProgramInItsFolderWithoutArguments)
{
    prepare();
    UpdateInstaller installer(settings());
    installer.StartupHook();
    EXPECT_EQ(Ended, 1);
    // Waits for the restarted probe, which reports its folder and then the number 1. The wait ends
    // after 600 rounds of 50 ms, about 30 seconds.
    EXPECT_EQ(probeReport(), Data.string() + "\n1\n");
}

TEST_F(InstallerTest, PackageWithoutAValidSignatureIsDeletedUntouched)
{
    // Each entry spoils a correctly signed package in one way. The functions refer to the fixture
    // and run only after prepare has made the files for that round.
    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"no signature", [&] { fs::remove(files().SignatureFile); }},
        {"signed by someone else",
         [&] {
             // A complete, well-formed signature, but from a key pair the installer does not know.
             TempFolder other;
             generateKeyPair(other.path());
             signPackage(files().PackageFile, other / SecretKeyFileName);
         }},
        {"changed after signing",
         [&] {
             std::string p = readFile(files().PackageFile);
             // Changes one bit near the end, so a check that covers only the beginning of the file
             // would miss it.
             p[p.size() - 3] ^= 1;
             writeFile(files().PackageFile, p);
         }},
        {"short signature", [&] { writeFile(files().SignatureFile, "abc"); }},
        {"valid signature with a byte more",
         [&] { writeFile(files().SignatureFile, readFile(files().SignatureFile) + "x"); }},
        // Packages that cannot be read must not stop the program from starting.
        {"signature is a folder",
         [&] {
             fs::remove(files().SignatureFile);
             fs::create_directory(files().SignatureFile);
         }},
        {"signature is a pipe",
         [&] {
             fs::remove(files().SignatureFile);
             // Opening a pipe for reading blocks until a writer appears, and there is none. The
             // hook has to notice the file type first, or the test would hang.
             ASSERT_EQ(::mkfifo(files().SignatureFile.c_str(), 0600), 0);
         }},
        {"package is a folder beside a signature of the right size",
         [&] {
             fs::remove(files().PackageFile);
             fs::create_directory(files().PackageFile);
             // The right size gets past a check of the length, so the folder in the package's
             // place has to be dealt with as well.
             writeFile(files().SignatureFile, std::string(64, 's'));
         }},
    };
    for (const auto& [name, spoil] : spoilers) {
        SCOPED_TRACE(name);
        fs::remove_all(Data);
        prepare();
        // Marks the package as ready, so that nothing but the failed check can keep it from being
        // installed.
        writeUpdateState(files().StateFile, {"1", "0"});
        spoil();
        UpdateInstaller installer(settings());
        EXPECT_NO_THROW(installer.StartupHook());
        EXPECT_EQ(readFile(Data / "zendrik"), "old program");
        EXPECT_EQ(Ended, 0);
        // The package, its signature and the state file are gone whatever kind of file they were,
        // so the next start does not meet them again.
        EXPECT_EQ(listTree(Data), (std::vector<std::string>{"zendrik", "zendrik-probe"}));
    }
    EXPECT_TRUE(Messages.empty());
}

// Runs Check in a child whose address space may grow by Headroom at most.
bool passesWithMemoryCap(const std::function<bool()>& check, rlim_t headroom)
{
    // The limit cannot be taken back once the hard value is lowered, so it is set in a child and
    // the test process keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        // VmSize is given in kB. The 7 skips the label, and stoull ignores the blanks before the
        // number and the unit after it: 20000 kB gives 20480000 bytes.
        std::ifstream status("/proc/self/status");
        rlim_t used = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                used = std::stoull(line.substr(7)) * 1024;
        const rlimit cap{used + headroom, used + headroom};
        ::setrlimit(RLIMIT_AS, &cap);
        // Leaves without running destructors or exit handlers. Otherwise the child would go on
        // with the test run and delete folders the parent still uses.
        std::_Exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status, so it counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(InstallerTest, SignatureCheckNeedsLittleMemoryWhateverTheFileSizes)
{
    // 32 MiB against a package of 128 MiB: a check that loads the whole file cannot get its
    // memory.
    constexpr rlim_t Headroom = 32 << 20;
    const fs::path package = Root / "big.dat";
    writeFile(package, "package");
    fs::resize_file(package, 128 << 20);  // sparse: large to read, small on disk
    signPackage(package, Keys / SecretKeyFileName);
    const fs::path signature = signatureFileOf(package);
    EXPECT_TRUE(passesWithMemoryCap([&] { return verifyPackageSignature(package, signature, PublicKey); }, Headroom));

    // Grows the valid signature to 1 GiB. The expected result is now a refusal, hence the negation
    // in the check.
    fs::resize_file(signature, 1ull << 30);
    EXPECT_TRUE(passesWithMemoryCap([&] { return !verifyPackageSignature(package, signature, PublicKey); }, Headroom))
        << "an oversized signature is refused before it is read";
}

TEST_F(InstallerTest, MalformedPublisherKeyRefusesEveryPackage)
{
    prepare();
    auto s = settings();
    // The package itself is properly signed, so the refusal comes from the key alone.
    s.PublisherKey = "not a key";
    UpdateInstaller installer(s);
    installer.StartupHook();
    EXPECT_EQ(readFile(Data / "zendrik"), "old program");
    EXPECT_FALSE(fs::exists(files().PackageFile));
}

TEST_F(InstallerTest, FailedExtractionIsNeitherInstalledNorTriedAgain)
{
    installProbe();
    writeFile(Data / "zendrik", "old program");
    // The wrong checksum belongs to the second entry. The signature is valid and the program file
    // comes first, so the old program must survive a failure in the middle of the extraction.
    placeSignedPackage(rawPackage(1, {{u"zendrik", "new program"}, {u"broken.txt", "x", {}, 42u}}));
    ProgramInstaller(settings()).StartupHook();
    EXPECT_EQ(Messages, std::vector<std::string>{"Archive corrupted"});
    EXPECT_EQ(readFile(Data / "zendrik"), "old program");
    // The running program stays: no restart, and the package goes at once.
    EXPECT_EQ(Ended, 0);
    EXPECT_FALSE(fs::exists(files().PackageFile));
    EXPECT_FALSE(fs::exists(files().StateFile));
    // The second start finds no package, so neither the message nor the count of endings changes.
    ProgramInstaller(settings()).StartupHook();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Ended, 0);
}

TEST_F(InstallerTest, PendingDeletesKeepOnlyWhatCannotBeDeleted)
{
    fs::create_directories(Data);
    const fs::path odd = Data / "odd\nname \xff~.wupdbkp";  // bytes kept exactly through the list
    writeFile(odd, "x");
    writeFile(Data / "busy~.wupdbkp" / "inside", "a folder with content cannot go");
    // Without write permission, so a deletion that loosens permissions to get its way would be
    // noticed below.
    fs::permissions(Data / "busy~.wupdbkp", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path list = files().PendingDeleteFile;
    // The keys have gaps on purpose. What remains is numbered from 0 again, so file9 comes back as
    // 0.
    addPendingDelete(list, "file3", odd);
    addPendingDelete(list, "file7", Data / "gone-already~.wupdbkp");
    addPendingDelete(list, "file9", Data / "busy~.wupdbkp");
    ProcessPendingDeletes(list);
    EXPECT_FALSE(fs::exists(odd));
    EXPECT_EQ(IniFile::load(list)->entries("FILES"), (IniFile::Entries{{"0", (Data / "busy~.wupdbkp").string()}}));
    EXPECT_EQ(fs::status(Data / "busy~.wupdbkp").permissions(), fs::perms::owner_read | fs::perms::owner_exec)
        << "a file that stays keeps its permissions";
    fs::remove_all(Data / "busy~.wupdbkp");
    // With the folder gone nothing is left to remember, and the list itself must disappear.
    ProcessPendingDeletes(list);
    EXPECT_FALSE(fs::exists(list));
}

TEST_F(InstallerTest, UpdateFolderFallsBackToTheProgramsFolder)
{
    TempFolder program;
    auto s = settings();
    // The program lies in another folder than Data, which does not exist yet, so the two possible
    // update folders can be told apart.
    s.ProgramFile = program / "zendrik";
    {
        UpdateInstaller installer(s);
        installer.StartupHook();
        // Appending an empty name adds a trailing separator, which is part of the path the
        // installer returns.
        EXPECT_EQ(installer.UpdateFolder(), program.path() / "");
        EXPECT_EQ(installer.Files().PackageFile, program / "zendrik.dat");
        EXPECT_EQ(fs::current_path(), Cwd);
    }
    fs::create_directories(Data);
    // The folder is chosen by the hook of a new installer, so it takes a fresh one to see that
    // Data now exists.
    UpdateInstaller installer(s);
    installer.StartupHook();
    EXPECT_EQ(installer.UpdateFolder(), Data / "");
    EXPECT_EQ(fs::current_path(), Cwd) << "the current folder stays the user's";
}

TEST_F(InstallerTest, ShutdownInstallsOnlyAfterRestartWasRequested)
{
    prepare();
    // Not ready at the start, so the start-up hook leaves the package alone and the shutdown hook
    // is what gets tested.
    writeUpdateState(files().StateFile, {"0", "0"});  // as during a download
    UpdateInstaller installer(settings());
    installer.StartupHook();
    writeUpdateState(files().StateFile, {"1", "0"});  // the download finished
    // The package is ready by now, but nobody asked for a restart, so the program closes without
    // installing.
    installer.ShutdownHook();
    EXPECT_EQ(readFile(Data / "zendrik"), "old program");

    UpdateInstaller restarting(settings());
    restarting.StartupHook();
    EXPECT_EQ(Ended, 1) << "a ready package is installed at the next start";
}

TEST_F(InstallerTest, RestartProgramInstallsOnTheWayOut)
{
    prepare();
    writeUpdateState(files().StateFile, {"0", "0"});
    UpdateInstaller installer(settings());
    installer.StartupHook();
    writeUpdateState(files().StateFile, {"1", "0"});
    bool closed = false;
    // The function passed in is called before RequestRestart returns. The installation itself
    // waits for the shutdown hook.
    installer.RequestRestart([&] { closed = true; });
    EXPECT_TRUE(closed);
    installer.ShutdownHook();
    EXPECT_EQ(readFile(Data / "zendrik"), "new program");
    EXPECT_EQ(Ended, 1);
}

}  // namespace
