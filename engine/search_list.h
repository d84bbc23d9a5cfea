#pragma once
// The search list of one run: the chosen paths made absolute, the protected ones left out,
// the missing ones set aside, in the order the window's start command gives them.

#include <string>
#include <vector>

namespace zendrik {

struct SkippedPath {
    std::string path;
    int error = 0;  // errno of the failed look-up
};

struct SearchPlan {
    std::vector<std::string> searchList;      // case-insensitive order, each text once
    std::vector<std::string> ignore;          // protected prefixes, in the order given
    std::vector<std::string> protectedPaths;  // chosen paths left out because they are protected
    std::vector<SkippedPath> missing;         // chosen paths that could not be found
};

// The path with repeated '/' and "." pieces dropped. "name/.." is taken back to the folder
// above only where name is a real folder, not a link, so the result always means the same
// folder; every other ".." stays. A path that ends in '/', "." or ".." ends in '/'.
std::string TidyPath(const std::string& path);

// A relative path taken from the folder cwd (which ends without '/', or is "/"), tidied; an
// absolute path is only tidied, and so is a relative one when cwd is empty.
std::string AbsolutePath(const std::string& path, const std::string& cwd);

// Relative chosen paths and prefixes are taken from cwd. A chosen path is left out when it
// starts with a protected prefix (the walk's own case-insensitive test), set aside when it
// does not exist; the rest is sorted without regard to case (bytes break ties) and each text
// kept once.
SearchPlan PlanSearch(const std::vector<std::string>& paths, const std::vector<std::string>& protect,
                      const std::string& cwd);

// The current folder, or empty when it cannot be found.
std::string CurrentFolder();

}  // namespace zendrik
