/*
 * Turns chosen paths and protected prefixes into the plan a search runs on. PlanSearch sends both
 * through AbsolutePath, which puts a relative path behind cwd, and TidyPath, which rebuilds the
 * text piece by piece and asks the file system before it cancels a name. The tidied prefixes then
 * filter the chosen paths, and what is left is looked up, sorted and stripped of repeats.
 */
#include "engine/search_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "engine/protected_prefixes.h"

namespace zendrik {

namespace {

// "name/.." means the folder above only when name is a real folder: past a link it would be
// the folder above the link's target.
bool IsPlainFolder(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string TidyPath(const std::string& path)
{
    if (path.empty())
        return path;
    const bool absolute = path.front() == '/';
    std::string out = absolute ? "/" : "";
    std::vector<size_t> starts;  // where each kept piece begins in out
    bool endsAsFolder = false;
    // The bound includes path.size() so that a trailing '/' yields one last empty piece, which
    // sets endsAsFolder: "a/" gives "a", then "".
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view piece(path.data() + start, end - start);
        start = end + 1;
        endsAsFolder = piece.empty() || piece == "." || piece == "..";
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            if (starts.empty() && absolute)
                continue;  // "/.." is "/"
            const bool above = !starts.empty() && std::string_view(out).substr(starts.back()) != "..";
            if (above && IsPlainFolder(out)) {
                // Drops the piece and the '/' before it, but keeps the root's: in "/a/b" b begins
                // at 3, leaving "/a"; in "/a" a begins at 1, leaving "/".
                out.resize(starts.back() > 1 ? starts.back() - 1 : starts.back());
                starts.pop_back();
                continue;
            }
        }
        if (!out.empty() && out.back() != '/')
            out += '/';
        starts.push_back(out.size());
        out += piece;
    }
    if (out.empty())
        return endsAsFolder ? "./" : ".";
    if (endsAsFolder && out.back() != '/')
        out += '/';
    return out;
}

std::string AbsolutePath(const std::string& path, const std::string& cwd)
{
    if (path.empty() || path.front() == '/' || cwd.empty())
        return TidyPath(path);
    return TidyPath(cwd + '/' + path);
}

SearchPlan PlanSearch(const std::vector<std::string>& paths, const std::vector<std::string>& protect,
                      const std::string& cwd)
{
    SearchPlan plan;
    for (const auto& prefix : protect)
        plan.ignore.push_back(AbsolutePath(prefix, cwd));
    const ProtectedPrefixes ignore(plan.ignore);

    struct Chosen {
        std::u32string folded;
        std::string path;
    };
    std::vector<Chosen> chosen;
    for (const auto& given : paths) {
        std::string path = AbsolutePath(given, cwd);
        struct stat st {};
        // Protection is tested before the look-up, so a protected path that does not exist is
        // listed as protected, not missing.
        if (ignore.IsIgnored(path)) {
            plan.protectedPaths.push_back(std::move(path));
        } else if (stat(path.c_str(), &st) != 0) {
            plan.missing.push_back({std::move(path), errno});
        } else {
            // Braces evaluate left to right, so path is folded before it is moved from.
            chosen.push_back({FoldCase(path), std::move(path)});
        }
    }
    std::sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.path < b.path;
    });
    // Sorting put equal texts side by side, so comparing with the last kept one finds every
    // repeat; "/A" and "/a" both stay.
    for (auto& c : chosen)
        if (plan.searchList.empty() || plan.searchList.back() != c.path)
            plan.searchList.push_back(std::move(c.path));
    return plan;
}

std::string CurrentFolder()
{
    // Given a null buffer, getcwd allocates the result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace zendrik
