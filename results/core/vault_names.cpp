#include "results/core/vault_names.h"

#include <ranges>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>

namespace zendrik::results {

namespace {

// Where the extension starts, or npos: the last dot of the name, unless the name starts there.
std::string::size_type ExtensionStart(const std::string& path)
{
    const auto nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    const auto dot = path.rfind('.');
    // In "/a.b/file" the last dot lies before the name, so there is no extension.
    return dot == std::string::npos || dot <= nameStart ? std::string::npos : dot;
}

// The wanted path or name itself, else the first candidate with a counter that `taken` says
// no entry has.
template <typename Taken>
std::string FirstFree(const std::string& wanted, Taken taken)
{
    const auto dot = ExtensionStart(wanted);
    const std::string stem = wanted.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : wanted.substr(dot);
    std::string candidate = wanted;
    for (int counter = 1; taken(candidate); ++counter)
        candidate = stem + " (" + std::to_string(counter) + ")" + extension;
    return candidate;
}

}  // namespace

std::string FileInVault(const std::string& path)
{
    return FirstFree(path, [](const std::string& candidate) {
        struct stat st {};
        return lstat(candidate.c_str(), &st) == 0;
    });
}

std::string FileInVault(int folder, const std::string& name)
{
    return FirstFree(name, [folder](const std::string& candidate) {
        struct stat st {};
        return fstatat(folder, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    });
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
