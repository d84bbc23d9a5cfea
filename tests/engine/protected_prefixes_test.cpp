#include "protected_prefixes.h"

#include <gtest/gtest.h>

namespace zendrik {
namespace {

TEST(ProtectedPrefixes, FolderAndWhatLiesBelowItWithoutRegardToCase)
{
    const TProtectedPrefixes ignore({"/usr", "/home/Anna/.config/", "/data/\xC3\x84rger", "/raw/\xFF"});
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
    const TProtectedPrefixes root({"/"});
    EXPECT_TRUE(root.IsIgnored("/"));
    EXPECT_TRUE(root.IsIgnored("/devel/x"));
    const TProtectedPrefixes empty({""});
    EXPECT_FALSE(empty.IsIgnored("/"));
    EXPECT_FALSE(empty.IsIgnored("/home"));
}

TEST(ProtectedPrefixes, EmptyListIgnoresNothing)
{
    const TProtectedPrefixes none({});
    EXPECT_FALSE(none.IsIgnored("/"));
    EXPECT_FALSE(none.IsIgnored(""));
}

}  // namespace
}  // namespace zendrik
