// Free destination names and the folders that keep a file's path below the target.

#include "results/core/vault_names.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace zendrik::results {
namespace {

TEST(FileInVault, TakesTheFirstFreeNameWithACounter)
{
    const test::TempFolder tmp;
    const std::string folder = tmp.path().native() + "/";
    for (const char* name : {"a.txt", "a (1).txt", "plain", "two.dots.tar", ".hidden", "odd\xFF"})
        tmp.write(name, "x");
    // A counter already in the name is not raised: "a (1).txt" is treated as an ordinary name and
    // gets a second one. Only the last dot starts the extension, and a leading dot starts none, so
    // ".hidden" takes the counter at its end.
    const std::pair<std::string, std::string> cases[] = {
        {"new.txt", "new.txt"},
        {"a.txt", "a (2).txt"},
        {"a (1).txt", "a (1) (1).txt"},
        {"plain", "plain (1)"},  // without an extension the counter follows the whole name
        {"two.dots.tar", "two.dots (1).tar"},
        {".hidden", ".hidden (1)"},
        {"odd\xFF", "odd\xFF (1)"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FileInVault(folder + name), folder + expected) << name;
}

// A check that follows links would call this name free, because the link's target does not exist,
// although the link itself occupies the name.
TEST(FileInVault, CountsADanglingLinkAsTaken)
{
    const test::TempFolder tmp;
    std::filesystem::create_symlink(tmp / "nowhere", tmp / "link");
    EXPECT_EQ(FileInVault((tmp / "link").native()), (tmp / "link (1)").native());
}

TEST(KeepPathFolder, RepeatsTheSourceFoldersBelowTheTarget)
{
    // The target may come with or without its closing slash. Doubled slashes and the colon of "C:"
    // are dropped. Parts of one or two dots are left out, not resolved: "/a/../../b/./c/" gives
    // a/b/c, where resolving would give b/c.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"/backup/", "/home/ann/photos/", "/backup/home/ann/photos/"},
        {"/backup", "/home/ann/", "/backup/home/ann/"},
        {"/backup/", "//server/share/", "/backup/server/share/"},
        {"/backup/", "/media/C:/Photos/", "/backup/media/C/Photos/"},
        {"/backup/", "/a/../../b/./c/", "/backup/a/b/c/"},  // never above the target
        {"/backup/", "/odd\xFF/", "/backup/odd\xFF/"},
    };
    for (const auto& [target, source, expected] : cases)
        EXPECT_EQ(KeepPathFolder(target, source), expected) << source;
}

}  // namespace
}  // namespace zendrik::results
