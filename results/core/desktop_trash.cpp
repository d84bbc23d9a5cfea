#include "results/core/desktop_trash.h"

#include "engine/file_identity.h"
#include "base/files/unique_fd.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <ranges>
#include <system_error>
#include <vector>

namespace zendrik {

namespace {

// One trash's folders, held open for the run.
struct OpenedTrash {
    std::string folder;  // its path, for the outcome and the log
    std::string top;     // a volume's trash: the volume's top folder, paths are recorded below it
    UniqueFd files;      // -1 when the trash cannot be used
    UniqueFd info;
    std::string failure;   // why it cannot be used
    bool written = false;  // entries made since the last flush
};

// Room for ".trashinfo" and a counter in a 255-byte file name.
constexpr size_t kLongestTrashName = 255 - 10 - 6;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// An info entry is made only where no entry is, which reserves its name.
constexpr int kEntryFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

std::string reason(int error)
{
    return std::system_category().message(error);
}

// `left` says what the failure left behind.
TrashOutcome failed(std::string what, int error, const std::string& left = {})
{
    return {false, {}, std::move(what) + ": " + reason(error) + left};
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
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

// A folder in `at`, made private to the user where missing; never a link. With `owner`, only
// when it is that user's own (a volume's trash must not be someone else's).
UniqueFd openFolderIn(int at, const std::string& name, std::optional<uid_t> owner = std::nullopt)
{
    if (at < 0)
        return UniqueFd();
    mkdirat(at, name.c_str(), 0700);
    UniqueFd folder(openat(at, name.c_str(), kFolderFlags));
    struct stat info {};
    if (owner && folder.Get() >= 0 && (fstat(folder.Get(), &info) != 0 || info.st_uid != *owner))
        folder.Reset();
    return folder;
}

// The trash's files/ and info/ folders, in the trash's own folder held open.
bool openFilesAndInfo(OpenedTrash& trash, int folder, std::optional<uid_t> owner)
{
    trash.files = openFolderIn(folder, "files", owner);
    trash.info = openFolderIn(folder, "info", owner);
    if (trash.files.Get() >= 0 && trash.info.Get() >= 0)
        return true;
    trash.files.Reset();
    trash.info.Reset();
    return false;
}

// The trash of the user's home volume, made where missing.
void openHomeTrash(OpenedTrash& trash, const std::string& path)
{
    trash.folder = path;
    if (!makeFolders(path + "/files") || !makeFolders(path + "/info")) {
        trash.failure = "Cannot make the Trash folder " + path + ": " + reason(errno);
        return;
    }
    // The user's own data folder may lie behind a link the user made; inside the trash no link
    // is followed.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    const UniqueFd folder = real ? results::OpenFolderNoFollow(std::string(real.get()) + "/") : UniqueFd();
    if (folder.Get() < 0 || !openFilesAndInfo(trash, folder.Get(), std::nullopt))
        trash.failure = "Cannot open the Trash folder " + path + ": " + reason(errno);
}

// The volume's shared .Trash (a sticky folder, not a link) with a folder of the user's own in
// it, else the volume's .Trash-<uid>; each with its files/ and info/ folders.
void openVolumeTrash(OpenedTrash& trash, const std::string& top)
{
    trash.top = top;
    const std::string base = top == "/" ? std::string() : top;
    const uid_t uid = getuid();
    const std::string user = std::to_string(uid);
    const UniqueFd volume = results::OpenFolderNoFollow(base + "/");
    UniqueFd shared(volume.Get() >= 0 ? openat(volume.Get(), ".Trash", kFolderFlags) : -1);
    struct stat info {};
    if (shared.Get() >= 0 && (fstat(shared.Get(), &info) != 0 || !(info.st_mode & S_ISVTX)))
        shared.Reset();
    const struct {
        int at;
        std::string name;
        std::string path;
    } candidates[] = {{shared.Get(), user, base + "/.Trash/" + user},
                      {volume.Get(), ".Trash-" + user, base + "/.Trash-" + user}};
    for (const auto& candidate : candidates) {
        const UniqueFd folder = openFolderIn(candidate.at, candidate.name, uid);
        if (openFilesAndInfo(trash, folder.Get(), uid)) {
            trash.folder = candidate.path;
            return;
        }
    }
    trash.failure = "No usable Trash on the volume of " + top;
}

// What tells mounts apart: the mount's number where the kernel gives it, else the device
// (which cannot tell two mounts of one volume apart).
std::optional<uint64_t> mountOf(const std::string& path)
{
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) != 0)
        return std::nullopt;
    if (info.stx_mask & STATX_MNT_ID)
        return info.stx_mnt_id;
    return makedev(info.stx_dev_major, info.stx_dev_minor);
}

// The top folder of the mount that holds `folder` (ending in '/'): the highest of the path's
// own folders still on that mount.
std::string mountTop(const std::string& folder)
{
    std::string top = folder.substr(0, folder.size() - 1);  // empty for the root
    const std::optional<uint64_t> mount = mountOf(top.empty() ? "/" : top);
    while (mount && !top.empty()) {
        const std::string up = top.substr(0, top.rfind('/'));
        if (mountOf(up.empty() ? "/" : up) != mount)
            break;
        top = up;
    }
    return top.empty() ? "/" : top;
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

// A volume's trash records paths below its top folder, so they stay right wherever it is
// mounted; the home trash records them whole.
std::string infoText(const OpenedTrash& trash, const std::string& path)
{
    std::string_view recorded = path;
    const std::string below = trash.top == "/" ? "/" : trash.top + "/";
    if (!trash.top.empty() && recorded.starts_with(below))
        recorded.remove_prefix(below.size());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + escaped(recorded) + "\nDeletionDate=" + date + "\n";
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

// Takes back an info entry whose file did not come; what stays behind is said.
std::string removeEntry(const OpenedTrash& trash, const std::string& entry)
{
    if (unlinkat(trash.info.Get(), entry.c_str(), 0) == 0)
        return {};
    return "; the Trash entry " + trash.folder + "/info/" + entry + " stays: " + reason(errno);
}

// Reserves a free name in the trash by making its info entry exclusively, then renames the file
// to that name without replacing anything, right after it was found to be the recorded file.
// `error` is the reason the file did not go, 0 when it went.
TrashOutcome moveInto(OpenedTrash& trash, const results::FolderFile& file, const FileData& record, int& error)
{
    error = EINVAL;
    if (trash.files.Get() < 0)
        return {false, {}, trash.failure};
    const std::string path = record.FullPath();
    const std::string base = file.name.substr(0, kLongestTrashName);
    const std::string text = infoText(trash, path);
    for (int n = 1; n < 100000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string entry = name + ".trashinfo";
        UniqueFd fd(openat(trash.info.Get(), entry.c_str(), kEntryFlags, 0600));
        if (fd.Get() < 0 && errno == EEXIST)
            continue;
        if (fd.Get() < 0)
            return failed("Cannot write the Trash entry " + trash.folder + "/info/" + entry, error = errno);
        trash.written = true;
        if (!writeAll(fd.Get(), text)) {
            error = errno;
            return failed("Cannot write the Trash entry " + trash.folder + "/info/" + entry, error,
                          removeEntry(trash, entry));
        }
        fd.Reset();
        const int to = trash.files.Get();
        if (const std::error_code refused = results::RecheckFailure(file, record))
            error = refused.value();
        else if (renameat2(file.folder.Get(), file.name.c_str(), to, name.c_str(), RENAME_NOREPLACE) != 0)
            error = errno;
        else
            return {true, trash.folder + "/files/" + name, {}};
        const std::string left = removeEntry(trash, entry);
        if (error == EEXIST && left.empty())
            continue;
        if (error == ESTALE)
            return {false, {}, path + " has changed since the search" + left};
        // A refused rename is the file's own folder's doing where that folder cannot be written.
        if ((error == EACCES || error == EPERM || error == EROFS) &&
            faccessat(file.folder.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
            return failed("Cannot move " + path + ": its folder " + parentOf(path) + " cannot be written", error, left);
        return failed("Cannot move " + path + " into " + trash.folder, error, left);
    }
    return failed("No free name in " + trash.folder, error = EEXIST);
}

}  // namespace

struct TrashRun::TrashFolders : OpenedTrash {};

namespace {

// The home trash as the environment names it.
std::string GivenHomeTrash()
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

}  // namespace

std::string HomeTrashFolder()
{
    // Named as the search names files: by folders that are no links.
    std::string folder = GivenHomeTrash();
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : folder;
}

bool IsInTrash(std::string_view path, std::string_view homeTrash)
{
    while (homeTrash.size() > 1 && homeTrash.back() == '/')
        homeTrash.remove_suffix(1);
    if (!homeTrash.empty() && path.size() > homeTrash.size() && path.starts_with(homeTrash) &&
        path[homeTrash.size()] == '/')
        return true;
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    // A volume's trash folder with something below it: .Trash-<uid>/… or .Trash/<uid>/….
    std::vector<std::string_view> pieces;
    for (const auto piece : std::views::split(path, '/'))
        pieces.emplace_back(piece.begin(), piece.end());
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].starts_with(".Trash-") && digits(pieces[i].substr(7)))
            return true;
        if (pieces[i] == ".Trash" && i + 2 < pieces.size() && digits(pieces[i + 1]))
            return true;
    }
    return false;
}

TrashRun::TrashRun(std::string homeTrash) : homeTrash_(std::move(homeTrash)) {}

TrashRun::~TrashRun()
{
    Flush();
}

uint32_t TrashRun::HomeDevice()
{
    if (!homeDevice_) {
        // The home trash may not exist yet: the nearest folder on its path that does tells the
        // volume (a data folder that is a file tells it too).
        std::string path = homeTrash_;
        struct stat info {};
        while (stat(path.c_str(), &info) != 0 && path != "/")
            path = parentOf(path);
        homeDevice_ = PackDevice(info.st_dev);
    }
    return *homeDevice_;
}

TrashRun::TrashFolders& TrashRun::TrashOfVolume(uint32_t device, const std::string& folder)
{
    auto& trash = byDevice_[device];
    if (!trash) {
        trash = std::make_unique<TrashFolders>();
        if (device == HomeDevice())
            openHomeTrash(*trash, homeTrash_);
        else
            openVolumeTrash(*trash, mountTop(folder));
    }
    return *trash;
}

TrashRun::TrashFolders& TrashRun::TrashOfMount(const std::string& folder)
{
    const std::string top = mountTop(folder);
    auto& trash = byMount_[top];
    if (!trash) {
        trash = std::make_unique<TrashFolders>();
        openVolumeTrash(*trash, top);
    }
    return *trash;
}

TrashOutcome TrashRun::Trash(const results::FolderFile& file, const FileData& record)
{
    if (file.folder.Get() < 0)
        return failed("Cannot open the folder of " + record.FullPath(), file.error != 0 ? file.error : EBADF);
    int error = 0;
    const TrashOutcome outcome = moveInto(TrashOfVolume(record.Device, record.Dir()), file, record, error);
    // The volume's trash is on another mount of the same volume (a bind mount): the file goes
    // to the trash of the mount it lies in.
    if (error == EXDEV)
        return moveInto(TrashOfMount(record.Dir()), file, record, error);
    return outcome;
}

void TrashRun::Flush()
{
    const auto flush = [](OpenedTrash& trash) {
        if (!trash.written)
            return;
        fsync(trash.info.Get());
        fsync(trash.files.Get());
        trash.written = false;
    };
    for (const auto& [device, trash] : byDevice_)
        flush(*trash);
    for (const auto& [top, trash] : byMount_)
        flush(*trash);
}

}  // namespace zendrik
