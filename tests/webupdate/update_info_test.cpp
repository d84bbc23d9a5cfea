// The update information: which offered versions count as an update, which
// local file the offer is compared with, and where an update may come from.

#include "tests/webupdate/package_fixture.h"
#include "webupdate/update_info.h"

#include <gtest/gtest.h>

using namespace zendrik::update;
using namespace zendrik::test;

namespace {

// The installed version in the table below; the cases sit just above and just below it.
constexpr VersionWords Local{1, 9, 9, 9};

TEST(UpdateInfoTest, OfferedVersions)
{
    const struct {
        const char* offered;
        bool update;
    } cases[] = {
        {"2.0.0.0", true},
        {"1.9.9.10", true},
        {"1.9.9.9", false},
        {"1.9.9.8", false},
        {"1.10.0.0", true},
        {"2.0.0", false},
        {"2.0.0.0.0", false},
        {"2.0.0.", false},
        {"2..0.0", false},
        {"2.0.0.x", false},
        {"65535.0.0.0", true},
        {"65536.0.0.0", false},
        {"2.-1.0.0", false},
        {"2.+1.0.0", false},
        {"2.0.0.0 ", false},
        {"", false},
        {"99999999999.0.0.0", false},
    };
    for (const auto& c : cases) {
        const UpdateInfo info{c.offered, "", "https://update.example/zendrik.dat"};
        EXPECT_EQ(offeredUpdate(info, Local).has_value(), c.update) << c.offered;
    }
    // The version alone would qualify here, so the empty address is what turns the offer down.
    EXPECT_FALSE(offeredUpdate({"2.0.0.0", "", ""}, Local)) << "an offer needs an address";
    EXPECT_EQ(offeredUpdate({"2.1.0.15", "", "https://u/p"}, Local), (VersionWords{2, 1, 0, 15}));
}

// A recorded file beside the program yields its recorded version, and an existing file without a
// record yields all zeros. An empty name, a missing file or a name that leads to another folder
// falls back to the running version.
TEST(UpdateInfoTest, TheLocalVersionComesFromTheBuild)
{
    TempFolder program;
    program.write("zendrik-cli", "a file of ours");
    program.write("readme.txt", "a file without a version");
    program.write("sub/zendrik-cli", "not beside the program");
    const VersionWords running{1, 0, 0, 0};
    const std::vector<RecordedVersion> recorded{{"zendrik-cli", {1, 0, 3, 7}}};
    const struct {
        const char* name;
        VersionWords expected;
    } cases[] = {
        {"", running},
        {"zendrik-cli", {1, 0, 3, 7}},
        {"readme.txt", {}},
        {"missing", running},
        {"sub/zendrik-cli", running},
        {"../zendrik-cli", running},
        {"/etc/passwd", running},
        {"..", running},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localVersion(c.name, program.path(), running, recorded.data(), recorded.size()), c.expected)
            << c.name;
}

// The scheme is matched without regard to case, and plain http passes only when the server itself
// is reached over http. Other schemes are refused whichever server is used.
TEST(UpdateInfoTest, AddressesAnUpdateMayComeFrom)
{
    const struct {
        const char* url;
        const char* server;
        bool allowed;
    } cases[] = {
        {"https://u.example/p.dat", "https://u.example/", true},
        {"HTTPS://u.example/p.dat", "https://u.example/", true},
        {"http://u.example/p.dat", "https://u.example/", false},
        {"http://127.0.0.1:8080/p.dat", "http://127.0.0.1:8080/", true},
        {"file:///etc/passwd", "http://127.0.0.1:8080/", false},
        {"ftp://u.example/p.dat", "https://u.example/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addressAllowed(c.url, c.server), c.allowed) << c.url << " from " << c.server;
}

TEST(UpdateInfoTest, FileValuesAreTrimmedAndTakenAsWritten)
{
    TempFolder dir;
    const auto file = dir.write("info.update", "[update]\nnewversion = 2.0.0.1 \nupdateurl=https://u/a%20b.dat\n");
    const UpdateInfo info = readUpdateInfo(file);
    EXPECT_EQ(info.NewVersion, "2.0.0.1");
    EXPECT_EQ(info.LocalVersion, "");
    EXPECT_EQ(info.UpdateURL, "https://u/a%20b.dat");
    EXPECT_EQ(versionText({2, 1, 0, 15}), "2.1.0 build 15");
}

}  // namespace
