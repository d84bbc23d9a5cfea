/*
 * Chooses landing places without creating anything: one function counts up until a name is free,
 * the other rebuilds the source folder below the target. A free name may be taken before the
 * caller uses it, so the creation itself must refuse an existing entry.
 */
#include "vault_names.h"

#include <ranges>
#include <string_view>

#include <sys/stat.h>

namespace zendrik::results {

namespace {

bool EntryExists(const std::string& path)
{
    // lstat does not follow links, so a link whose target is gone still counts as an entry.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Where the extension starts, or npos: the last dot of the name, unless the name starts there.
std::string::size_type ExtensionStart(const std::string& path)
{
    const auto nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    const auto dot = path.rfind('.');
    // In "/a.b/file" the last dot lies before the name, so there is no extension.
    return dot == std::string::npos || dot <= nameStart ? std::string::npos : dot;
}

}  // namespace

std::string FileInVault(const std::string& path)
{
    const auto dot = ExtensionStart(path);
    const std::string stem = path.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    std::string candidate = path;
    for (int counter = 1; EntryExists(candidate); ++counter)
        candidate = stem + " (" + std::to_string(counter) + ")" + extension;
    return candidate;
}

std::string KeepPathFolder(const std::string& target, const std::string& sourceFolder)
{
    std::string folder = target;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    for (const auto piece : std::views::split(std::string_view(sourceFolder), '/')) {
        std::string name;
        for (const char c : piece)
            if (c != ':')
                name += c;
        // Tested after the colons are gone, so a piece like ".:." is caught as "..".
        if (name.empty() || name == "." || name == "..")
            continue;
        folder += name + '/';
    }
    return folder;
}

}  // namespace zendrik::results
