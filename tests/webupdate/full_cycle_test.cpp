// An update from the server to the next start: package and signature served on
// 127.0.0.1, downloaded, installed by the start-up hook, cleaned up after.

#include "webupdate/async_url.h"
#include "tests/webupdate/installer_fixture.h"
#include "tests/webupdate/test_http_server.h"
#include "webupdate/update_state.h"

#include <gtest/gtest.h>

using namespace zendrik::update;
using namespace zendrik::test;
namespace fs = std::filesystem;

namespace {

// The InstallerFixture base is built before this class's members and constructor body, so the
// folders and the key pair already exist when the release is prepared. The constructor sets up an
// installed version 1.0 and a signed package for 2.0, and the tests decide what the server hands
// out.
class FullCycleTest : public testing::Test, public InstallerFixture {
protected:
    FullCycleTest() : Cwd(fs::current_path())
    {
        installProbe();
        writeFile(Data / "zendrik", "program 1.0");
        writeFile(Data / "data/lang/german.lng", "Sprache 1.0");
        writeFile(Data / "plugin/cache.bin", "in use by the running program");
        // Built and signed as a release would be.
        const fs::path releases = Keys / "releases";
        // The entries cover both separators, a new file in a new folder, and a file named plugin
        // where the installation has a folder of that name.
        writeFile(releases / "zendrik-2.0.dat", rawPackage(3, {{u"zendrik", "program 2.0"},
                                                               {u"data\\lang\\german.lng", "Sprache 2.0"},
                                                               {u"data/sounds/notify_02.wav", randomBytes(300000)},
                                                               {u"plugin", "plugin 2.0"}}));
        // Signing writes the .sig file beside the package, so it must come before the signature is
        // read back below.
        signPackage(releases / "zendrik-2.0.dat", Keys / SecretKeyFileName);
        Package = readFile(releases / "zendrik-2.0.dat");
        Signature = readFile(releases / "zendrik-2.0.dat.sig");
    }
    // Runs before the base's temporary folders are destroyed, so the process is back in its first
    // folder by then.
    ~FullCycleTest() override { fs::current_path(Cwd); }

    bool download(const std::string& url, const fs::path& file)
    {
        // The address and the target must be set before Start. WaitFor turns the asynchronous
        // request into a blocking one, and Success is asked only after that.
        AsyncUrl request(-1);
        request.SetURL(url);
        request.SetContentDestination(cdFile);
        request.SetContentFile(file);
        request.Start();
        request.WaitFor();
        return request.Success();
    }

    // What the update page does once the user accepted the update.
    void fetchUpdate()
    {
        const UpdateFiles files = UpdateFiles::in(Data);
        ASSERT_TRUE(download(Server.url("/releases/zendrik-2.0.dat"), files.PackageFile));
        ASSERT_TRUE(download(Server.url("/releases/zendrik-2.0.dat.sig"), files.SignatureFile));
        // Written last, so the folder is marked ready (ready=1, installed=0) only when both files
        // have arrived. A failed ASSERT_TRUE above leaves this function and the mark is not
        // written.
        writeUpdateState(files.StateFile, {"1", "0"});
    }

    TestHttpServer Server;
    std::string Package;
    std::string Signature;
    fs::path Cwd;
};

TEST_F(FullCycleTest, DownloadInstallRestartAndCleanUp)
{
    Server.set("/releases/zendrik-2.0.dat", {200, Package, true});
    Server.set("/releases/zendrik-2.0.dat.sig", {200, Signature});
    fetchUpdate();

    // The first start finds the ready package, installs it and asks for the end of the process,
    // which the fixture only counts.
    ProgramInstaller(settings()).StartupHook();
    EXPECT_EQ(Ended, 1);
    EXPECT_EQ(probeReport(), Data.string() + "\n1\n");
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(readFile(Data / "zendrik"), "program 2.0");
    EXPECT_EQ(readFile(Data / "data/lang/german.lng"), "Sprache 2.0");
    EXPECT_EQ(readFile(Data / "plugin"), "plugin 2.0");
    EXPECT_EQ(readUpdateState(Data / "nfo_zendrik.update").Installed, "1");
    // The folder that was in use could not go yet and waits in the list.
    EXPECT_TRUE(fs::exists(Data / "plugin~.wupdbkp"));
    EXPECT_TRUE(fs::exists(Data / "001_zendrik.update"));

    // The backup folder could not be deleted while it had content. Emptying it lets the next start
    // finish the job.
    fs::remove(Data / "plugin~.wupdbkp/cache.bin");  // the old process has let go of it
    ProgramInstaller(settings()).StartupHook();      // the restarted program
    // The counter is kept over both starts, so a value still at 1 shows that the second start did
    // not install again.
    EXPECT_EQ(Ended, 1);
    // The full listing also proves that the package, its signature, the state file, the list of
    // pending deletes and the backups are gone, and that plugin is now a file.
    EXPECT_EQ(listTree(Data),
              (std::vector<std::string>{"data", "data/lang", "data/lang/german.lng", "data/sounds",
                                        "data/sounds/notify_02.wav", "plugin", "zendrik", "zendrik-probe"}));
}

TEST_F(FullCycleTest, TamperedPackageIsRefused)
{
    std::string tampered = Package;
    // Flips a single bit in the middle, while the signature served is still the one for the intact
    // package.
    tampered[tampered.size() / 2] ^= 0x20;
    Server.set("/releases/zendrik-2.0.dat", {200, tampered});
    Server.set("/releases/zendrik-2.0.dat.sig", {200, Signature});
    fetchUpdate();

    ProgramInstaller(settings()).StartupHook();
    EXPECT_EQ(Ended, 0);
    EXPECT_EQ(readFile(Data / "zendrik"), "program 1.0");
    // Nothing was unpacked, the plugin folder is untouched, and the refused download has been
    // removed together with its state file.
    EXPECT_EQ(listTree(Data), (std::vector<std::string>{"data", "data/lang", "data/lang/german.lng", "plugin",
                                                        "plugin/cache.bin", "zendrik", "zendrik-probe"}));
}

}  // namespace
