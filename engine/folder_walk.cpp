#include "folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "dos_time.h"
#include "long_path.h"

namespace zendrik {

// A folder's entries are many and held together: of an entry's status only what the index
// keeps is kept.
struct TFolderWalk::Entry {
    enum Type { kUnknown, kFolder, kFile, kSkipped };
    std::string name;
    Type type = kUnknown;
    nlink_t links = 0;
    TFileId id{};
    off_t size = 0;
    time_t modified = 0;

    void Take(const struct stat& st)
    {
        type = S_ISDIR(st.st_mode) ? kFolder : S_ISREG(st.st_mode) ? kFile : kSkipped;
        links = st.st_nlink;
        id = {st.st_dev, st.st_ino};
        size = st.st_size;
        modified = st.st_mtim.tv_sec;
    }
};

namespace {

constexpr size_t kShareStatsFrom = 64;

// A directory stream that is closed on every way out.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The chosen path with a link in its last place replaced by what it leads to.
std::string ResolveChosen(const std::string& path)
{
    std::string bare = path;
    while (bare.size() > 1 && bare.back() == '/')
        bare.pop_back();
    struct stat st {};
    if (lstat(bare.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

}  // namespace

TFolderWalk::TFolderWalk(TOperationState& state, const TProtectedPrefixes& ignore,
                         std::vector<std::unique_ptr<TFileData>>& records, TProblemSink& problems)
    : state_(state),
      ignore_(ignore),
      records_(records),
      problems_(problems),
      pool_(TWorkerPool::HelpersForThisMachine())
{
}

void TFolderWalk::Run(const std::vector<std::string>& chosen)
{
    mayRepeat_ = BoundFiles();
    std::vector<std::string> resolved;
    for (const auto& line : chosen) {
        resolved.push_back(line.empty() ? line : ResolveChosen(line));
        struct stat st {};
        if (!resolved.back().empty() && stat(resolved.back().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            mayRepeat_.insert({st.st_dev, st.st_ino});
    }
    for (const auto& path : resolved) {
        if (state_.CancelProcess.load(std::memory_order_relaxed)) {
            stopped_ = true;
            break;
        }
        ScanPath(path);
    }
}

// A chosen path that does not exist adds nothing; one that cannot be examined is a problem.
void TFolderWalk::ScanPath(const std::string& path)
{
    struct stat st {};
    if (path.empty())
        return;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            problems_.Add(path, TProblemKind::StatEntry, errno);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        const std::string folder = path.back() == '/' ? path : path + '/';
        if (!ignore_.IsIgnored(folder))
            ScanFolder(folder);
    } else if (S_ISREG(st.st_mode)) {
        const auto slash = path.rfind('/');
        auto folder = std::make_shared<const std::string>(slash == std::string::npos ? std::string("./")
                                                                                     : path.substr(0, slash + 1));
        Entry entry{path.substr(slash == std::string::npos ? 0 : slash + 1)};
        entry.Take(st);
        AddFile(folder, std::move(entry.name), entry);
    }
}

void TFolderWalk::ScanFolder(const std::string& folder)
{
    // The folder text ends in '/'; opening it without that slash refuses a link put in its place.
    const std::string openName = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    const int fd = OpenLongPath(openName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problems_.Add(folder, TProblemKind::OpenFolder, errno);
        return;
    }
    DirHandle dir(fdopendir(fd));
    if (!dir) {
        problems_.Add(folder, TProblemKind::OpenFolder, errno);
        close(fd);
        return;
    }
    struct stat self {};
    if (fstat(fd, &self) != 0 || !walkedFolders_.insert({self.st_dev, self.st_ino}).second)
        return;

    // Read the whole listing first, so that only one folder is open at any depth.
    std::vector<Entry> entries;
    for (;;) {
        errno = 0;
        const dirent* d = readdir(dir.get());
        if (!d) {
            if (errno != 0)
                problems_.Add(folder, TProblemKind::OpenFolder, errno);
            break;
        }
        if (PausePoint(state_)) {
            stopped_ = true;
            return;
        }
        const std::string_view name(d->d_name);
        if (name == "." || name == "..")
            continue;
        if (d->d_type == DT_DIR)
            entries.push_back({std::string(name), Entry::kFolder});
        else if (d->d_type == DT_REG || d->d_type == DT_UNKNOWN)
            entries.push_back({std::string(name), Entry::kUnknown});
        // links, pipes, sockets and devices are not indexed
    }
    StatEntries(fd, folder, entries);
    dir.reset();
    if (stopped_)
        return;

    const auto shared = std::make_shared<const std::string>(folder);
    for (auto& e : entries) {
        if (PausePoint(state_)) {
            stopped_ = true;
            return;
        }
        if (e.type == Entry::kFolder) {
            if (!ignore_.IsIgnored(folder + e.name))
                ScanFolder(folder + e.name + '/');
            if (stopped_)
                return;
        } else if (e.type == Entry::kFile) {
            AddFile(shared, std::move(e.name), e);
        }
    }
}

// The status of every entry not yet known to be a folder; a large folder's entries are shared
// among the pool's threads, since each is a call into the file system of its own.
// An entry removed since the listing is simply gone; any other failure is a problem.
void TFolderWalk::StatEntries(int folderFd, const std::string& folder, std::vector<Entry>& entries)
{
    std::atomic<bool> stop{false};
    const auto statShare = [&](size_t share, size_t shares) {
        for (size_t i = share; i < entries.size() && !stop; i += shares) {
            Entry& e = entries[i];
            if (e.type != Entry::kUnknown)
                continue;
            if (PausePoint(state_))
                stop = true;
            struct stat st {};
            if (fstatat(folderFd, e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                e.type = Entry::kSkipped;
                if (errno != ENOENT)
                    problems_.Add(folder + e.name, TProblemKind::StatEntry, errno);
            } else {
                e.Take(st);
            }
        }
    };
    if (entries.size() >= kShareStatsFrom)
        pool_.RunShared(statShare);
    else
        statShare(0, 1);
    if (stop)
        stopped_ = true;
}

void TFolderWalk::AddFile(const std::shared_ptr<const std::string>& folder, std::string name, const Entry& entry)
{
    const TFileId& id = entry.id;
    if (entry.links > 1 || mayRepeat_.contains(id)) {
        if (!seenFiles_.insert(id).second)
            return;  // the same file, reached again
    }
    auto record = std::make_unique<TFileData>();
    record->Name = std::move(name);
    record->Folder = folder;
    record->Size = entry.size;
    record->Age = PackDosDateTime(entry.modified);
    records_.push_back(std::move(record));

    std::lock_guard hold(state_.SearchLock);
    state_.Files = static_cast<int32_t>(records_.size());
    state_.AllFilesSize += entry.size;
}

}  // namespace zendrik
