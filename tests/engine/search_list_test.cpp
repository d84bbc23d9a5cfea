// The search list: absolute paths, protected ones left out, missing ones set aside, the
// window's order.

#include "engine/search_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

using test::TempTree;

TEST(SearchList, RelativePathsAreTakenFromTheCurrentFolder)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/abs/x", "/cwd", "/abs/x"},
        {"rel", "/cwd", "/cwd/rel"},
        {".", "/cwd", "/cwd/"},
        {"./a/./b/", "/cwd", "/cwd/a/b/"},
        {"a//b", "/cwd", "/cwd/a/b"},
        {"../up", "/cwd", "/cwd/../up"},  // no such folder: ".." is left to the file system
        {"/abs//x/./", "/cwd", "/abs/x/"},
        {"/..", "/cwd", "/"},
        {"rel", "/", "/rel"},
        {"rel", "", "rel"},
        {"bad\xFF", "/cwd", "/cwd/bad\xFF"},
    };
    for (const auto& [path, cwd, absolute] : cases)
        EXPECT_EQ(AbsolutePath(path, cwd), absolute) << path;
}

// "name/.." is the folder above only when name is a real folder; past a link it is the
// folder above the link's target, so it stays.
TEST(SearchList, DotDotIsResolvedOnlyWhereItCannotChangeTheFolder)
{
    TempTree t;
    t.Folder("a/b");
    t.Folder("elsewhere/deep");
    ASSERT_EQ(symlink(t.Path("elsewhere/deep").c_str(), t.Path("a/link").c_str()), 0);
    const std::string R = t.Root();
    const std::pair<std::string, std::string> cases[] = {
        {R + "a/b/../b", R + "a/b"},
        {R + "a/b/../../a/", R + "a/"},
        {R + "a/b/..", R + "a/"},
        {R + "a/link/../x", R + "a/link/../x"},
        {R + "a/link/../../y", R + "a/link/../../y"},
        {R + "a/missing/../b", R + "a/missing/../b"},
        {R + "t11//a", R + "t11/a"},
    };
    for (const auto& [given, tidy] : cases)
        EXPECT_EQ(TidyPath(given), tidy) << given;
    const std::string cwd = R + "a";
    EXPECT_EQ(AbsolutePath("./b/../b/", cwd), R + "a/b/");
}

TEST(SearchList, ProtectedLeftOutMissingSetAsideRestInCaseInsensitiveOrder)
{
    TempTree t;
    for (const char* folder : {"beta", "Alpha", "alpha", "gamma", "Keep/inner", "keepsake"})
        t.Folder(folder);
    const std::string cwd = t.Root().substr(0, t.Root().size() - 1);

    const SearchPlan plan = PlanSearch(
        {"gamma", t.Path("beta"), "Alpha", "alpha", "beta", "./gamma", "missing", t.Path("KEEP/inner"), "keepsake"},
        {"keep"}, cwd);

    // "keep" covers KEEP/inner, not its sibling keepsake.
    EXPECT_EQ(plan.searchList, (std::vector<std::string>{t.Path("Alpha"), t.Path("alpha"), t.Path("beta"),
                                                         t.Path("gamma"), t.Path("keepsake")}));
    EXPECT_EQ(plan.ignore, std::vector<std::string>{t.Path("keep")});
    EXPECT_EQ(plan.protectedPaths, std::vector<std::string>{t.Path("KEEP/inner")});
    ASSERT_EQ(plan.missing.size(), 1u);
    EXPECT_EQ(plan.missing[0].path, t.Path("missing"));
    EXPECT_EQ(plan.missing[0].error, ENOENT);
}

}  // namespace
}  // namespace zendrik
