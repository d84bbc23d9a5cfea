/*
 * Reads a folder with readdir and sorts the result for display; ChildPath joins folder and name,
 * both for the check made here and for callers that need an entry's path.
 */
#include "search/folder_listing.h"

#include "engine/protected_prefixes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace zendrik::search {

std::vector<FolderEntry> ListFolder(const std::string& folder)
{
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
    if (!dir)
        return entries;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // stat follows links, so a link to a folder counts as a folder; a broken link makes it
        // fail and is listed as a file.
        struct stat facts {};
        const bool folderEntry = stat(ChildPath(folder, name).c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
        entries.push_back({name, folderEntry});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.folder != b.folder)
            return a.folder;
        // Names equal but for case, such as "A" and "a", are ordered by their bytes, so repeated
        // listings agree.
        const std::u32string foldedA = FoldCase(a.name), foldedB = FoldCase(b.name);
        return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
    });
    return entries;
}

std::string ChildPath(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace zendrik::search
