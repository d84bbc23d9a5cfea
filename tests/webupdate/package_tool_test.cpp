// zendrik-package as a release and a test would use it.

#include "tests/webupdate/package_fixture.h"
#include "webupdate/package_signature.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zendrik::test;
namespace fs = std::filesystem;

namespace {

// The exit code is -1 when the tool could not be started or was ended by a signal.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in a folder, catching what it prints.
ToolRun runTool(const fs::path& folder, std::vector<std::string> args)
{
    TempFolder capture;
    const fs::path out = capture / "out", err = capture / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they were added, before the tool is loaded. A
    // relative PACKAGE_TOOL would therefore be looked up from folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string tool = PACKAGE_TOOL;
    // argv points into tool and args, so neither may change until the spawn is done. args comes by
    // value because posix_spawn wants writable char pointers.
    std::vector<char*> argv{tool.data()};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    // posix_spawn returns 0 on success and an error number otherwise. Without a child, status
    // stays -1, which WIFEXITED does not take for a normal exit. The wait also makes sure that
    // both output files are complete before they are read.
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

// Each test gets a new fixture with three files below src; packages, keys and the target folder
// "app" go beside src, so they never end up in a package made from it.
class PackageToolTest : public testing::Test {
protected:
    PackageToolTest()
    {
        writeFile(Dir / "src" / "zendrik", "program");
        writeFile(Dir / "src" / "data" / "lang" / "german.lng", "Deutsch");
        // Random bytes hardly shrink, so a package with this file stays far larger than the 100
        // bytes that a later test cuts off.
        writeFile(Dir / "src" / "data" / "sounds" / "notify_01.wav", randomBytes(100000));
    }
    TempFolder Dir;
};

TEST_F(PackageToolTest, CreateListAndExtractWithEveryMethod)
{
    for (const char* method : {"stored", "zlib", "bzip2", "lzma"}) {
        SCOPED_TRACE(method);
        const fs::path out = Dir / (std::string(method) + ".dat");
        // "data" is a folder and the tool walks it: with "zendrik" that makes the 3 entries
        // expected below.
        ASSERT_EQ(runTool(Dir / "src", {"create", out, method, "zendrik", "data"}).status, 0);
        const ToolRun list = runTool(Dir.path(), {"list", out});
        EXPECT_EQ(list.status, 0);
        EXPECT_NE(list.out.find(std::string("method ") + method + ", 3 entries"), std::string::npos) << list.out;
        EXPECT_NE(list.out.find("data\\lang\\german.lng"), std::string::npos) << list.out;

        // The app folder is kept from one method to the next, so the old content is written again;
        // otherwise the check could pass on the file that the previous round left.
        writeFile(Dir / "app" / "zendrik", "old program");
        const ToolRun extract = runTool(Dir.path(), {"extract", out, Dir / "app"});
        EXPECT_EQ(extract.status, 0) << extract.err;
        EXPECT_EQ(readFile(Dir / "app/zendrik"), "program");
        EXPECT_EQ(readFile(Dir / "app/data/sounds/notify_01.wav"), readFile(Dir / "src/data/sounds/notify_01.wav"));
        EXPECT_EQ(listTree(Dir / "app"), listTree(Dir / "src")) << "no backups are left";
    }
}

TEST_F(PackageToolTest, ExtractReportsWhatTheUserWouldSeeAndFails)
{
    ASSERT_EQ(runTool(Dir / "src", {"create", Dir / "p.dat", "zlib", "zendrik", "data"}).status, 0);
    std::string package = readFile(Dir / "p.dat");
    // In the layout that rawPackage() writes, 40 bytes end inside the first table record: 25 for
    // the header, 4 for the name length, and 11 of the 14 that even "zendrik" needs.
    writeFile(Dir / "truncated.dat", package.substr(0, 40));
    const ToolRun truncated = runTool(Dir.path(), {"extract", Dir / "truncated.dat", Dir / "app"});
    EXPECT_EQ(truncated.status, 1);
    EXPECT_EQ(truncated.err, "error: Error 176: Update File is Invalid or Corrupted\n");
    // A package that fails in its table must not even create the target folder.
    EXPECT_FALSE(fs::exists(Dir / "app"));

    writeFile(Dir / "app" / "zendrik", "old program");
    // Here the table is whole and the compressed contents lack their end, so the failure comes
    // later than in the case above, with an old program in place.
    writeFile(Dir / "short.dat", package.substr(0, package.size() - 100));
    const ToolRun shortData = runTool(Dir.path(), {"extract", Dir / "short.dat", Dir / "app"});
    EXPECT_EQ(shortData.status, 1);
    EXPECT_EQ(readFile(Dir / "app/zendrik"), "old program") << "rolled back";
}

TEST_F(PackageToolTest, NamesAPackageCannotCarryAreRefused)
{
    // Both names lead to files that exist as seen from src/data, so the refusal comes from the
    // name and not from a missing file.
    writeFile(Dir / "src" / "data" / "zendrik~.wupdbkp", "named like a backup");
    for (const char* name : {"../zendrik", "zendrik~.wupdbkp"}) {
        SCOPED_TRACE(name);
        const ToolRun r = runTool(Dir / "src" / "data", {"create", Dir / "p.dat", "zlib", name});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("must lie below the current folder and not end in ~.wupdbkp"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(Dir / "p.dat"));
    }
}

TEST_F(PackageToolTest, KeygenAndSignMakeAVerifiableSignature)
{
    ASSERT_EQ(runTool(Dir.path(), {"keygen", Dir / "keys"}).status, 0);
    // perms::all masks the mode down to its nine access bits, which must be 0600: nobody but the
    // owner may read the secret key.
    EXPECT_EQ(fs::status(Dir / "keys" / zendrik::update::SecretKeyFileName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(runTool(Dir / "src", {"create", Dir / "p.dat", "lzma", "zendrik"}).status, 0);
    ASSERT_EQ(runTool(Dir.path(), {"sign", Dir / "p.dat", Dir / "keys" / zendrik::update::SecretKeyFileName}).status,
              0);
    // The check takes the content of the key file, not its path.
    const std::string key = readFile(Dir / "keys" / zendrik::update::PublicKeyFileName);
    EXPECT_TRUE(zendrik::update::verifyPackageSignature(Dir / "p.dat", Dir / "p.dat.sig", key));
    // The same package and signature must fail against a key other than the one of the new pair.
    EXPECT_FALSE(zendrik::update::verifyPackageSignature(Dir / "p.dat", Dir / "p.dat.sig",
                                                         zendrik::update::DefaultPublisherKey()));
}

}  // namespace
