/*
 * Turns the paths given by the user into the list to search. Each path is made absolute, then
 * sorted into one of three outcomes: protected, missing with its errno, or chosen. The chosen ones
 * are ordered without regard to case and freed of repeats.
 */
#include "search_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "protected_prefixes.h"

namespace zendrik::cli {

std::string AbsolutePath(const std::string& path, const std::string& cwd) {
  if (path.empty() || path.front() == '/' || cwd.empty()) return path;
  std::string out = cwd.back() == '/' ? cwd : cwd + '/';
  // Append segment by segment, dropping "." and empty segments; a trailing '/' is kept.
  size_t start = 0;
  // In /home/u, "./a//b" becomes /home/u/a/b. A ".." segment is kept as it is, and a path that was
  // already absolute never gets here.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment(path.data() + start, end - start);
    if (!segment.empty() && segment != ".") {
      if (out.back() != '/') out += '/';
      out += segment;
    }
    start = end + 1;
  }
  if (path.back() == '/' && out.back() != '/') out += '/';
  return out;
}

SearchPlan PlanSearch(const std::vector<std::string>& paths, const std::vector<std::string>& protect,
                      const std::string& cwd) {
  SearchPlan plan;
  for (const auto& prefix : protect) plan.ignore.push_back(AbsolutePath(prefix, cwd));
  const TProtectedPrefixes ignore(plan.ignore);

  struct Chosen {
    std::u32string folded;
    std::string path;
  };
  std::vector<Chosen> chosen;
  for (const auto& given : paths) {
    std::string path = AbsolutePath(given, cwd);
    struct stat st {};
    // Tested before stat, so a protected path is reported as protected even if it does not exist.
    if (ignore.IsIgnored(path)) {
      plan.protectedPaths.push_back(std::move(path));
    } else if (stat(path.c_str(), &st) != 0) {
      plan.missing.push_back({std::move(path), errno});
    } else {
      // Braced initialisers are evaluated left to right: the folding reads path before it is moved
      // from.
      chosen.push_back({FoldCase(path), std::move(path)});
    }
  }
  // The tie-break on the exact bytes puts identical paths side by side, which the comparison with
  // back() below relies on; /A and /a both stay.
  std::sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) {
    return a.folded != b.folded ? a.folded < b.folded : a.path < b.path;
  });
  for (auto& c : chosen)
    if (plan.searchList.empty() || plan.searchList.back() != c.path) plan.searchList.push_back(std::move(c.path));
  return plan;
}

std::string CurrentFolder() {
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace zendrik::cli
