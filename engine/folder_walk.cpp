#include "engine/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/dos_time.h"
#include "engine/file_identity.h"
#include "engine/long_path.h"

namespace zendrik {

// A folder's entries are many and held together: of an entry's status only what the index
// keeps is kept, and the names lie end to end in one text of the listing.
struct FolderWalk::Entry {
    enum Type : uint8_t { kUnknown, kFolder, kFile, kSkipped };
    size_t nameAt = 0;  // in the listing's names, each ended by a zero byte
    FileId id{};
    off_t size = 0;
    int64_t changedNs = 0;  // status change time: what tells later whether the file was touched
    int32_t age = 0;        // last write, packed as the record keeps it
    uint16_t nameLength = 0;
    Type type = kUnknown;
    bool linkedElsewhere = false;  // has more than one name

    void Take(const struct stat& st)
    {
        type = S_ISDIR(st.st_mode) ? kFolder : S_ISREG(st.st_mode) ? kFile : kSkipped;
        linkedElsewhere = st.st_nlink > 1;
        id = {st.st_dev, st.st_ino};
        size = st.st_size;
        changedNs = ChangedNs(st.st_ctim);
        age = PackDosDateTime(st.st_mtim.tv_sec);
    }
};

// One folder's listing.
struct FolderWalk::Listing {
    std::string names;
    std::vector<Entry> entries;

    void Add(std::string_view name, Entry::Type type)
    {
        Entry e;
        e.nameAt = names.size();
        e.nameLength = uint16_t(name.size());
        e.type = type;
        entries.push_back(e);
        names.append(name.data(), name.size() + 1);  // with its zero byte
    }
    const char* Name(const Entry& e) const { return names.data() + e.nameAt; }
    std::string_view NameView(const Entry& e) const { return {Name(e), e.nameLength}; }
};

namespace {

constexpr size_t kShareStatsFrom = 64;
constexpr size_t kStatStretch = 32;
// A folder's size in bytes is only a hint of how many names it holds; no hint takes more.
constexpr off_t kLargestListingGuess = 16 << 20;
constexpr size_t kFewestBytesPerEntry = 16;

// A directory stream that is closed on every way out.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The chosen path with every link on it replaced by what it leads to, so that the records name
// each file by folders that are no links: what is done with a file later goes through them
// without following any. A path too long to resolve in one call stays as it is; a link that leads
// nowhere gives nothing.
std::string ResolveChosen(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (real)
        return real.get();
    std::string bare = path;
    while (bare.size() > 1 && bare.back() == '/')
        bare.pop_back();
    struct stat st {};
    return lstat(bare.c_str(), &st) == 0 && S_ISLNK(st.st_mode) ? std::string() : path;
}

// Whether looking up the folder's names on several threads at once is worth it. XFS makes the
// lookups in one folder wait for each other on its blocks: 1,000,000 files in folders of 100
// took 19-22 s to look at from a cold cache shared among four threads, 9.5 s on one. Warm, one
// thread took 1.6 s against 1.3 s; the first search of a disk is the one that waits. On ext4
// sharing wins both ways (cold 3.9 s against 8.7 s).
bool LookupsShareWell(int folderFd)
{
    struct statfs fs {};
    return fstatfs(folderFd, &fs) != 0 || fs.f_type != XFS_SUPER_MAGIC;
}

}  // namespace

FolderWalk::FolderWalk(OperationState& state, const ProtectedPrefixes& ignore,
                       std::vector<std::unique_ptr<FileData>>& records, ProblemSink& problems)
    : state_(state),
      ignore_(ignore),
      records_(records),
      problems_(problems),
      pool_(WorkerPool::HelpersForThisMachine())
{
}

void FolderWalk::Run(const std::vector<std::string>& chosen)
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
void FolderWalk::ScanPath(const std::string& path)
{
    struct stat st {};
    if (path.empty())
        return;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            problems_.Add(path, ProblemKind::StatEntry, errno);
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
        Entry entry;
        entry.Take(st);
        AddFile(folder, std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1), entry);
    }
}

void FolderWalk::ScanFolder(const std::string& folder)
{
    // The folder text ends in '/'; opening it without that slash refuses a link put in its place.
    const std::string openName = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    const int fd = OpenLongPath(openName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problems_.Add(folder, ProblemKind::OpenFolder, errno);
        return;
    }
    DirHandle dir(fdopendir(fd));
    if (!dir) {
        problems_.Add(folder, ProblemKind::OpenFolder, errno);
        close(fd);
        return;
    }
    struct stat self {};
    if (fstat(fd, &self) != 0 || !walkedFolders_.insert({self.st_dev, self.st_ino}).second)
        return;

    // Read the whole listing first, so that only one folder is open at any depth. Room for it is
    // taken at once, from the folder's size in bytes: growing it step by step touches twice the
    // memory, and each page touched the first time costs the system dearly.
    Listing listing;
    const size_t roomGuess = size_t(std::clamp<off_t>(self.st_size, 0, kLargestListingGuess));
    listing.names.reserve(roomGuess);
    listing.entries.reserve(roomGuess / kFewestBytesPerEntry);
    for (;;) {
        errno = 0;
        const dirent* d = readdir(dir.get());
        if (!d) {
            if (errno != 0)
                problems_.Add(folder, ProblemKind::OpenFolder, errno);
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
            listing.Add(name, Entry::kFolder);
        else if (d->d_type == DT_REG || d->d_type == DT_UNKNOWN)
            listing.Add(name, Entry::kUnknown);
        // links, pipes, sockets and devices are not indexed
    }
    StatEntries(fd, folder, listing);
    dir.reset();
    if (stopped_)
        return;

    const auto shared = std::make_shared<const std::string>(folder);
    for (const Entry& e : listing.entries) {
        if (PausePoint(state_)) {
            stopped_ = true;
            return;
        }
        if (e.type == Entry::kFolder) {
            const std::string path = folder + listing.Name(e);
            if (!ignore_.IsIgnored(path))
                ScanFolder(path + '/');
            if (stopped_)
                return;
        } else if (e.type == Entry::kFile) {
            AddFile(shared, listing.NameView(e), e);
        }
    }
}

// The status of every entry not yet known to be a folder; a large folder's entries are shared
// among the pool's threads, since each is a call into the file system of its own, where the
// file system lets the lookups go on side by side.
// An entry removed since the listing is simply gone; any other failure is a problem.
void FolderWalk::StatEntries(int folderFd, const std::string& folder, Listing& listing)
{
    std::vector<Entry>& entries = listing.entries;
    std::atomic<bool> stop{false};
    // Entries are taken a stretch at a time rather than dealt out beforehand: a thread whose
    // processor is busier takes fewer, and no two threads write into the same stretch.
    std::atomic<size_t> nextStretch{0};
    const auto statShare = [&](size_t, size_t) {
        for (size_t first; !stop && (first = nextStretch++ * kStatStretch) < entries.size();) {
            for (size_t i = first; i < std::min(first + kStatStretch, entries.size()) && !stop; ++i) {
                Entry& e = entries[i];
                if (e.type != Entry::kUnknown)
                    continue;
                if (PausePoint(state_))
                    stop = true;
                struct stat st {};
                if (fstatat(folderFd, listing.Name(e), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    e.type = Entry::kSkipped;
                    if (errno != ENOENT)
                        problems_.Add(folder + listing.Name(e), ProblemKind::StatEntry, errno);
                } else {
                    e.Take(st);
                }
            }
        }
    };
    if (entries.size() >= kShareStatsFrom && LookupsShareWell(folderFd))
        pool_.RunShared(statShare);
    else
        statShare(0, 1);
    if (stop)
        stopped_ = true;
}

void FolderWalk::AddFile(const std::shared_ptr<const std::string>& folder, std::string_view name, const Entry& entry)
{
    const FileId& id = entry.id;
    if (entry.linkedElsewhere || mayRepeat_.contains(id)) {
        if (!seenFiles_.insert(id).second)
            return;  // the same file, reached again
    }
    auto record = std::make_unique<FileData>();
    record->Name = name;
    record->Folder = folder;
    record->Size = entry.size;
    record->Age = entry.age;
    record->Device = PackDevice(id.first);
    record->Inode = uint64_t(id.second);
    record->ChangedNs = entry.changedNs;
    records_.push_back(std::move(record));

    std::lock_guard hold(state_.SearchLock);
    state_.Files = static_cast<int32_t>(records_.size());
    state_.AllFilesSize += entry.size;
}

}  // namespace zendrik
