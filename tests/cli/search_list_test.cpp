// The search list: absolute paths, protected ones left out, missing ones set aside, the
// window's order.

#include "search_list.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "temp_tree.h"

namespace zendrik::cli {
namespace {

using test::TempTree;

TEST(SearchList, RelativePathsAreTakenFromTheCurrentFolder) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/abs/x", "/cwd", "/abs/x"},
      {"rel", "/cwd", "/cwd/rel"},
      {".", "/cwd", "/cwd/"},
      {"./a/./b/", "/cwd", "/cwd/a/b/"},
      {"a//b", "/cwd", "/cwd/a/b"},
      {"../up", "/cwd", "/cwd/../up"},  // ".." is left to the file system: links may lie before it
      {"rel", "/", "/rel"},
      {"rel", "", "rel"},
      {"bad\xFF", "/cwd", "/cwd/bad\xFF"},
  };
  for (const auto& [path, cwd, absolute] : cases) EXPECT_EQ(AbsolutePath(path, cwd), absolute) << path;
}

TEST(SearchList, ProtectedLeftOutMissingSetAsideRestInCaseInsensitiveOrder) {
  TempTree t;
  for (const char* folder : {"beta", "Alpha", "alpha", "gamma", "Keep/inner", "keepsake"}) t.Folder(folder);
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
}  // namespace zendrik::cli
