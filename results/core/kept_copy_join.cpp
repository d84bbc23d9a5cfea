#include "results/core/kept_copy_join.h"

#include "engine/file_identity.h"
#include "base/files/unique_fd.h"

#include <linux/fiemap.h>
#include <linux/fs.h>

#include <array>
#include <cerrno>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {

namespace {

// Non-blocking, so that a pipe put in a file's place cannot hang the act.
constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
// How often a taken temporary name is passed over before the link gives up.
constexpr int kNameAttempts = 100;

JoinOutcome Failed(int error)
{
    return {JoinRefusal::Failed, {error, std::generic_category()}, false};
}

JoinOutcome Refused(JoinRefusal refusal)
{
    return {refusal, {}, false};
}

// The kernel's refusals that say the file system has no such call.
JoinOutcome RefusedByKernel(int error)
{
    if (error == EOPNOTSUPP || error == ENOTTY || error == ENOSYS)
        return Refused(JoinRefusal::Unsupported);
    if (error == EXDEV)
        return Refused(JoinRefusal::OtherFileSystem);
    return Failed(error);
}

bool SameTimespec(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The same inode, size and content time: what a name of a file shows when the file is untouched
// but for a new name or a rename, which move the change time.
bool SameFileUnwritten(const struct stat& now, const struct stat& before)
{
    return now.st_dev == before.st_dev && now.st_ino == before.st_ino && now.st_size == before.st_size &&
           SameTimespec(now.st_mtim, before.st_mtim) && S_ISREG(now.st_mode);
}

int LookAt(int folder, const std::string& name, struct stat& st)
{
    return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

// A name no entry of the folder has now: hidden, short enough beside any name.
std::string TemporaryName()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = ".zendrik-link-";
    for (uint64_t bits = random(), i = 0; i < 12; ++i, bits >>= 4)
        name += kDigits[bits & 15];
    return name;
}

// Takes the temporary name away again while it still leads to the kept copy.
void DropLink(int folder, const std::string& name, const struct stat& kept)
{
    struct stat st {};
    if (LookAt(folder, name, st) == 0 && st.st_dev == kept.st_dev && st.st_ino == kept.st_ino)
        unlinkat(folder, name.c_str(), 0);
}

// The temporary name made a new link to the kept copy.
JoinOutcome MakeLink(const FolderFile& file, const FolderFile& kept, std::string& name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = TemporaryName();
        if (linkat(kept.folder.Get(), kept.name.c_str(), file.folder.Get(), name.c_str(), 0) == 0)
            return {};
        if (errno == EEXIST)
            continue;
        if (errno == EXDEV)
            return Refused(JoinRefusal::OtherFileSystem);
        if (errno == EMLINK)
            return Refused(JoinRefusal::LinkLimit);
        return Failed(errno);
    }
    return Failed(EEXIST);
}

// An extent whose place on the disk says nothing yet, or not block for block.
constexpr uint32_t kUncomparableExtent = FIEMAP_EXTENT_UNKNOWN | FIEMAP_EXTENT_DELALLOC | FIEMAP_EXTENT_ENCODED |
                                         FIEMAP_EXTENT_DATA_ENCRYPTED | FIEMAP_EXTENT_NOT_ALIGNED |
                                         FIEMAP_EXTENT_DATA_INLINE | FIEMAP_EXTENT_UNWRITTEN;

// Where the file's first `size` bytes lie on the disk; nothing when the system cannot tell, or
// when a place cannot be compared block for block (data not written out yet, inline, encoded).
std::optional<std::vector<fiemap_extent>> ExtentsOf(int fd, uint64_t size)
{
    constexpr unsigned kBatch = 64;
    alignas(fiemap) std::array<std::byte, sizeof(fiemap) + kBatch * sizeof(fiemap_extent)> request{};
    auto* map = reinterpret_cast<fiemap*>(request.data());
    std::vector<fiemap_extent> extents;
    for (uint64_t start = 0; start < size;) {
        request.fill(std::byte{0});
        map->fm_start = start;
        map->fm_length = size - start;
        map->fm_extent_count = kBatch;
        if (ioctl(fd, FS_IOC_FIEMAP, map) != 0)
            return std::nullopt;
        if (map->fm_mapped_extents == 0)
            break;
        for (uint32_t i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            if (extent.fe_flags & kUncomparableExtent)
                return std::nullopt;
            extents.push_back(extent);
            start = extent.fe_logical + extent.fe_length;
            if (extent.fe_flags & FIEMAP_EXTENT_LAST)
                return extents;
        }
    }
    return extents;
}

// Whether every block the file has already is the kept copy's block at the same offset: then
// there is nothing to share, and nothing is read again.
bool SharedAlready(int kept, int file, uint64_t size)
{
    const auto mine = ExtentsOf(file, size);
    const auto theirs = ExtentsOf(kept, size);
    if (!mine || !theirs || mine->empty())
        return false;
    size_t j = 0;
    for (const fiemap_extent& extent : *mine) {
        const uint64_t end = std::min<uint64_t>(extent.fe_logical + extent.fe_length, size);
        for (uint64_t at = extent.fe_logical; at < end;) {
            while (j < theirs->size() && (*theirs)[j].fe_logical + (*theirs)[j].fe_length <= at)
                ++j;
            if (j == theirs->size() || (*theirs)[j].fe_logical > at)
                return false;
            const fiemap_extent& other = (*theirs)[j];
            if (other.fe_physical + (at - other.fe_logical) != extent.fe_physical + (at - extent.fe_logical))
                return false;
            at = std::min<uint64_t>(end, other.fe_logical + other.fe_length);
        }
    }
    return true;
}

}  // namespace

JoinOutcome ShareKeptCopyStorage(const FolderFile& file, const FileData& record, const KeptCopy& kept)
{
    if (file.folder.Get() < 0)
        return Failed(file.error != 0 ? file.error : EBADF);
    if (!kept.file || kept.file->folder.Get() < 0)
        return Refused(JoinRefusal::KeptCopyGone);
    const UniqueFd source(openat(kept.file->folder.Get(), kept.file->name.c_str(), kReadFlags));
    struct stat st {};
    if (source.Get() < 0)
        return Refused(errno == ENOENT ? JoinRefusal::KeptCopyGone : JoinRefusal::KeptCopyChanged);
    if (fstat(source.Get(), &st) != 0 || !IsRecordedFile(st, *kept.record))
        return Refused(JoinRefusal::KeptCopyChanged);
    // The kernel lets a file it may write be shared while it is open for reading only.
    const UniqueFd target(openat(file.folder.Get(), file.name.c_str(), kReadFlags));
    if (target.Get() < 0)
        return Failed(errno == ELOOP ? ESTALE : errno);
    if (fstat(target.Get(), &st) != 0 || !IsRecordedFile(st, record))
        return Failed(ESTALE);

    if (SharedAlready(source.Get(), target.Get(), uint64_t(st.st_size)))
        return {};

    alignas(file_dedupe_range) std::array<std::byte, sizeof(file_dedupe_range) + sizeof(file_dedupe_range_info)>
        request{};
    auto* range = reinterpret_cast<file_dedupe_range*>(request.data());
    for (uint64_t offset = 0; offset < uint64_t(st.st_size);) {
        request.fill(std::byte{0});
        range->src_offset = offset;
        range->src_length = uint64_t(st.st_size) - offset;  // the kernel takes what it can of it
        range->dest_count = 1;
        range->info[0].dest_fd = target.Get();
        range->info[0].dest_offset = offset;
        if (ioctl(source.Get(), FIDEDUPERANGE, range) != 0) {
            if (errno == EINTR)
                continue;
            return RefusedByKernel(errno);
        }
        const file_dedupe_range_info& answer = range->info[0];
        if (answer.status == FILE_DEDUPE_RANGE_DIFFERS)
            return Refused(JoinRefusal::ContentsDiffer);
        if (answer.status < 0)
            return RefusedByKernel(-answer.status);
        if (answer.bytes_deduped == 0)
            return Refused(JoinRefusal::Unsupported);
        offset += answer.bytes_deduped;
    }
    return {};
}

JoinOutcome LinkToKeptCopy(const FolderFile& file, const FileData& record, const KeptCopy& kept)
{
    const int folder = file.folder.Get();
    if (folder < 0)
        return Failed(file.error != 0 ? file.error : EBADF);
    if (!kept.file || kept.file->folder.Get() < 0)
        return Refused(JoinRefusal::KeptCopyGone);
    struct stat keptBefore {};
    if (const int error = LookAt(kept.file->folder.Get(), kept.file->name, keptBefore))
        return Refused(error == ENOENT ? JoinRefusal::KeptCopyGone : JoinRefusal::KeptCopyChanged);
    if (!IsRecordedFile(keptBefore, *kept.record))
        return Refused(JoinRefusal::KeptCopyChanged);
    if (record.Device != kept.record->Device)
        return Refused(JoinRefusal::OtherFileSystem);

    std::string temporary;
    if (JoinOutcome made = MakeLink(file, *kept.file, temporary); made.refusal != JoinRefusal::None)
        return made;
    // The new link changed the kept copy's change time; its content time and size still tell a
    // write apart. The file itself must still be the one the search compared.
    struct stat link {};
    struct stat old {};
    if (LookAt(folder, temporary, link) != 0 || !SameFileUnwritten(link, keptBefore)) {
        DropLink(folder, temporary, keptBefore);
        return Refused(JoinRefusal::KeptCopyChanged);
    }
    if (const int error = LookAt(folder, file.name, old); error != 0 || !IsRecordedFile(old, record)) {
        DropLink(folder, temporary, keptBefore);
        return Failed(error != 0 ? error : ESTALE);
    }

    // The swap leaves the old entry under the temporary name, where it is looked at once more
    // before it goes: anything put in the file's place after the last look is swapped back.
    if (renameat2(folder, temporary.c_str(), folder, file.name.c_str(), RENAME_EXCHANGE) != 0) {
        const int error = errno;
        DropLink(folder, temporary, keptBefore);
        return Failed(error);
    }
    struct stat swapped {};
    struct stat now {};
    if (LookAt(folder, temporary, swapped) != 0 || !SameFileUnwritten(swapped, old) ||
        LookAt(folder, file.name, now) != 0 || !SameFileUnwritten(now, keptBefore)) {
        renameat2(folder, temporary.c_str(), folder, file.name.c_str(), RENAME_EXCHANGE);
        DropLink(folder, temporary, keptBefore);
        return Failed(ESTALE);
    }
    if (unlinkat(folder, temporary.c_str(), 0) != 0)
        return Failed(errno);  // the path leads to the kept copy; the old file keeps the temporary name
    fsync(folder);
    // The links moved the kept copy's change time, and nothing else of it.
    if (LookAt(kept.file->folder.Get(), kept.file->name, now) == 0 && SameFileUnwritten(now, keptBefore))
        kept.record->ChangedNs = ChangedNs(now.st_ctim);
    return {JoinRefusal::None, {}, swapped.st_nlink == 1};
}

}  // namespace zendrik::results
