/*
 * Gathers a file's metadata for display and answers whether a path exists. ReadFileFacts makes one
 * statx call and resolves the owner and group ids to names, while PermissionText works from the
 * mode bits alone and touches no file.
 */
#include "results/core/file_facts.h"

#include <array>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {
namespace {

std::string UserName(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    // The found entry's strings live in this buffer, so the name is copied out before it goes. An
    // entry too large for it counts as not found and the number is shown.
    std::vector<char> buffer(16384);
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string GroupName(gid_t gid)
{
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

}  // namespace

std::optional<FileFacts> ReadFileFacts(const std::string& path)
{
    struct statx facts {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &facts) != 0)
        return std::nullopt;
    FileFacts out;
    out.size = static_cast<int64_t>(facts.stx_size);
    out.modified = facts.stx_mtime.tv_sec;
    out.accessed = facts.stx_atime.tv_sec;
    out.changed = facts.stx_ctime.tv_sec;
    // The mask tells which fields the file system really filled in; without this test a missing
    // birth time would show as a date.
    if (facts.stx_mask & STATX_BTIME)
        out.created = facts.stx_btime.tv_sec;
    out.owner = UserName(facts.stx_uid);
    out.group = GroupName(facts.stx_gid);
    out.mode = facts.stx_mode;
    return out;
}

bool FileExists(const std::string& path)
{
    struct stat facts {};
    // Links are followed, so a link whose target is missing counts as not existing, as does a path
    // that cannot be reached.
    return !path.empty() && stat(path.c_str(), &facts) == 0;
}

bool FolderExists(const std::string& path)
{
    struct stat facts {};
    return !path.empty() && stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

std::string PermissionText(uint32_t mode)
{
    static constexpr std::array<std::pair<uint32_t, char>, 7> kTypes{{
        {S_IFDIR, 'd'},
        {S_IFLNK, 'l'},
        {S_IFCHR, 'c'},
        {S_IFBLK, 'b'},
        {S_IFIFO, 'p'},
        {S_IFSOCK, 's'},
        {S_IFREG, '-'},
    }};
    std::string text = "?";
    for (const auto& [type, letter] : kTypes)
        if ((mode & S_IFMT) == type)
            text[0] = letter;
    static constexpr char kLetters[] = "rwxrwxrwx";
    // The mask walks from owner read (0400) down to others' execute (0001): 0644 gives
    // "rw-r--r--".
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400u >> bit)) ? kLetters[bit] : '-';
    // The set-id and sticky bits show in the execute places, in capitals without execute.
    static constexpr std::array<std::pair<uint32_t, int>, 3> kSpecial{{{S_ISUID, 3}, {S_ISGID, 6}, {S_ISVTX, 9}}};
    // Place 0 is the type letter, so the execute letters sit at 3, 6 and 9. A regular file with
    // 04755 reads "-rwsr-xr-x"; with 04644 it reads "-rwSr--r--".
    for (const auto& [bit, place] : kSpecial) {
        if (mode & bit) {
            const bool executable = text[static_cast<size_t>(place)] == 'x';
            const char letter = bit == S_ISVTX ? 't' : 's';
            text[static_cast<size_t>(place)] = executable ? letter : static_cast<char>(letter - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace zendrik::results
