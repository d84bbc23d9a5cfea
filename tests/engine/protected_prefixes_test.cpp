#include "engine/protected_prefixes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

TEST(ProtectedPrefixes, FolderAndWhatLiesBelowItWithoutRegardToCase)
{
    const ProtectedPrefixes ignore({"/usr", "/home/Anna/.config/", "/data/\xC3\x84rger", "/raw/\xFF"});
    const std::pair<const char*, bool> cases[] = {
        {"/usr", true},
        {"/usr/", true},
        {"/USR/lib/", true},
        {"/usrfiles", false},  // a sibling whose name merely begins the same
        {"/us", false},
        {"/home/anna/.CONFIG/x", true},
        {"/home/anna/.config", true},  // the line's trailing slash makes no difference
        {"/home/anna/.config-backup", false},
        {"/home/anna/.config-backup/x", false},
        {"/data/\xC3\xA4rger/", true},  // \xC3\x84 and \xC3\xA4: upper and lower case
        {"/data/Argher", false},
        {"/raw/\xFF/x", true},  // bytes that are not UTF-8 compare as themselves
        {"/raw/\xFFx", false},
        {"/raw/\xDF", false},
        {"/opt", false},
    };
    for (const auto& [path, ignored] : cases)
        EXPECT_EQ(ignore.IsIgnored(path), ignored) << path;
}

TEST(ProtectedPrefixes, RootCoversEveryAbsolutePathAndAnEmptyLineNothing)
{
    const ProtectedPrefixes root({"/"});
    EXPECT_TRUE(root.IsIgnored("/"));
    EXPECT_TRUE(root.IsIgnored("/devel/x"));
    const ProtectedPrefixes empty({""});
    EXPECT_FALSE(empty.IsIgnored("/"));
    EXPECT_FALSE(empty.IsIgnored("/home"));
}

// A home reached through a link (as /home is one on some systems): its protected data folder
// covers the real folder the walk names the files by.
TEST(ProtectedPrefixes, AFolderReachedThroughALinkIsProtectedWhereItLeads)
{
    test::TempTree t;
    t.Folder("var/home/anna/.local/share");
    ASSERT_EQ(symlink(t.Path("var/home").c_str(), t.Path("home").c_str()), 0);
    const ProtectedPrefixes ignore({t.Path("home/anna/.local/share")});
    EXPECT_TRUE(ignore.IsIgnored(t.Path("home/anna/.local/share/Trash")));
    EXPECT_TRUE(ignore.IsIgnored(t.Path("var/home/anna/.local/share/Trash")));
    EXPECT_FALSE(ignore.IsIgnored(t.Path("var/home/anna/docs")));
}

TEST(ProtectedPrefixes, EmptyListIgnoresNothing)
{
    const ProtectedPrefixes none({});
    EXPECT_FALSE(none.IsIgnored("/"));
    EXPECT_FALSE(none.IsIgnored(""));
}

}  // namespace
}  // namespace zendrik
