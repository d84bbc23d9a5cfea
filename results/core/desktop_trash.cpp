#include "desktop_trash.h"

#include "unique_fd.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

namespace zendrik {
namespace {

// Room for ".trashinfo" and a counter in a 255-byte file name.
constexpr size_t kLongestTrashName = 255 - 10 - 6;

TrashOutcome failed(std::string what, int error)
{
    return {false, {}, std::move(what) + ": " + std::system_category().message(error)};
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Makes the folder and its missing parents, each new one private to the user.
bool makeFolders(const std::string& folder)
{
    for (size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder of the user's own, not a link (a volume's trash must not lead elsewhere).
bool ownFolder(const std::string& folder, uid_t uid)
{
    mkdir(folder.c_str(), 0700);
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid;
}

// The top folder of the volume that holds `path`.
std::string topOf(const std::string& path, dev_t device)
{
    std::string top = parentOf(path);
    while (top != "/") {
        const std::string up = parentOf(top);
        struct stat info {};
        if (stat(up.c_str(), &info) != 0 || info.st_dev != device)
            break;
        top = up;
    }
    return top;
}

// The volume's shared .Trash (a sticky folder, not a link) with a folder of the user's own
// in it, else the volume's .Trash-<uid>; each with its files/ and info/ folders.
std::optional<std::string> volumeTrash(const std::string& top, uid_t uid)
{
    const std::string base = top == "/" ? std::string() : top;
    const std::string shared = base + "/.Trash";
    struct stat info {};
    std::string candidates[2] = {shared + "/" + std::to_string(uid), base + "/.Trash-" + std::to_string(uid)};
    const bool sharedUsable = lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
    for (const std::string& trash : std::span(candidates).subspan(sharedUsable ? 0 : 1)) {
        if (ownFolder(trash, uid) && ownFolder(trash + "/files", uid) && ownFolder(trash + "/info", uid))
            return trash;
    }
    return std::nullopt;
}

// The path as the info entry's Path= key holds it: URI-escaped bytes.
std::string escaped(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            std::string_view("-._~/").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string infoText(std::string_view originalPath)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + escaped(originalPath) + "\nDeletionDate=" + date + "\n";
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(size_t(written));
    }
    return true;
}

bool gone(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Reserves a free name in the trash by making its info entry exclusively, then renames the file
// to that name without replacing anything.
TrashOutcome moveInto(const std::string& trash, const std::string& path, std::string_view recordedPath)
{
    const std::string base = path.substr(path.rfind('/') + 1).substr(0, kLongestTrashName);
    const std::string info = infoText(recordedPath);
    for (int n = 1; n < 100000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string entry = trash + "/info/" + name + ".trashinfo";
        TUniqueFd fd(open(entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.Get() < 0 && errno == EEXIST)
            continue;
        if (fd.Get() < 0)
            return failed("Cannot write the Trash entry " + entry, errno);
        if (!writeAll(fd.Get(), info)) {
            const int error = errno;
            unlink(entry.c_str());
            return failed("Cannot write the Trash entry " + entry, error);
        }
        fd.Reset();
        const std::string target = trash + "/files/" + name;
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            unlink(entry.c_str());
            if (error == EEXIST)
                continue;
            return failed("Cannot move the file into " + trash, error);
        }
        struct stat arrived {};
        if (lstat(target.c_str(), &arrived) != 0 || !gone(path))
            return {false, {}, "The file did not arrive in " + trash};
        return {true, target, {}};
    }
    return failed("No free name in " + trash, EEXIST);
}

}  // namespace

std::string HomeTrashFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/Trash";
    const char* home = std::getenv("HOME");
    std::string folder = home && home[0] ? home : "";
    if (folder.empty()) {
        if (const passwd* entry = getpwuid(getuid()))
            folder = entry->pw_dir;
    }
    return folder + "/.local/share/Trash";
}

TrashOutcome MoveToTrash(const std::string& path, const std::string& homeTrash)
{
    struct stat file {};
    if (path.empty() || path.front() != '/' || lstat(path.c_str(), &file) != 0)
        return failed("Cannot find " + path, path.empty() || path.front() != '/' ? EINVAL : errno);
    if (!makeFolders(homeTrash + "/files") || !makeFolders(homeTrash + "/info"))
        return failed("Cannot make the Trash folder " + homeTrash, errno);
    struct stat home {};
    if (stat(homeTrash.c_str(), &home) == 0 && home.st_dev == file.st_dev)
        return moveInto(homeTrash, path, path);
    const std::string top = topOf(path, file.st_dev);
    const std::optional<std::string> trash = volumeTrash(top, getuid());
    if (!trash)
        return {false, {}, "No usable Trash on the volume of " + top};
    // A volume's trash records paths below its top folder, so they stay right wherever it is mounted.
    return moveInto(*trash, path, std::string_view(path).substr(top == "/" ? 1 : top.size() + 1));
}

}  // namespace zendrik
