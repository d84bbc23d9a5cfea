#include "results/core/safe_transfer.h"

#include "engine/file_identity.h"
#include "results/core/transfer_seam.h"
#include "base/files/unique_fd.h"
#include "results/core/vault_names.h"

#include <cerrno>
#include <optional>
#include <ranges>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zendrik::results {

std::function<void(TransferMoment, const std::string&)> TransferSeamForTests;

namespace {

// How often a taken name is passed over before the transfer gives up.
constexpr int kNameAttempts = 100;
// Non-blocking, so that a pipe put in the source's place cannot hang the copy.
constexpr int kSourceFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code Stale()
{
    return {ESTALE, std::generic_category()};
}

void Seam(TransferMoment moment, const std::string& name)
{
    if (TransferSeamForTests)
        TransferSeamForTests(moment, name);
}

bool SameInode(const struct stat& st, const FileData& record)
{
    return PackDevice(st.st_dev) == record.Device && uint64_t(st.st_ino) == record.Inode;
}

// A copy made by the transfer, removed again unless kept: only while its name still leads to
// the file made, so that nothing put in its place meanwhile goes.
class NewCopy {
public:
    NewCopy(int folder, std::string name, int fd) : folder_(folder), name_(std::move(name))
    {
        if (fstat(fd, &made_) != 0)
            made_.st_ino = 0;
    }
    ~NewCopy()
    {
        struct stat now {};
        if (!kept_ && fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == made_.st_dev &&
            now.st_ino == made_.st_ino)
            unlinkat(folder_, name_.c_str(), 0);
    }
    NewCopy(const NewCopy&) = delete;
    NewCopy& operator=(const NewCopy&) = delete;
    void Keep() { kept_ = true; }

private:
    int folder_;
    std::string name_;
    struct stat made_ {};
    bool kept_ = false;
};

// Copies the content; the kernel's in-place copy where it can, plain reads and writes otherwise.
std::error_code CopyContent(int in, int out, int64_t& copied)
{
    bool kernelCopy = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = -1;
        if (kernelCopy) {
            n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n < 0 && copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernelCopy = false;
                buffer.resize(1 << 20);
                continue;
            }
        } else {
            n = read(in, buffer.data(), buffer.size());
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t written = write(out, buffer.data() + done, static_cast<size_t>(n - done));
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    return LastError();
                }
                done += written;
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastError();
        if (n == 0)
            return {};
        copied += n;
    }
}

// An answer of the attribute calls, which tell their size first: asked again when it grew
// between the two calls. Nothing, with errno set, when the call fails.
template <typename Call>
std::optional<std::string> ReadSized(Call call)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string bytes(static_cast<size_t>(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<size_t>(got));
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// Every extended attribute, the access ACL among them. One the destination's file system does
// not keep is left out; any other refusal fails the copy.
std::error_code CopyAttributes(int in, int out)
{
    const auto names = ReadSized([in](char* list, size_t size) { return flistxattr(in, list, size); });
    if (!names)
        return errno == ENOTSUP ? std::error_code() : LastError();
    for (const auto piece : std::views::split(*names, '\0')) {
        const std::string name(piece.begin(), piece.end());
        if (name.empty())
            continue;
        const auto value = ReadSized(
            [in, &name](char* bytes, size_t size) { return fgetxattr(in, name.c_str(), bytes, size); });
        if (!value) {
            // Removed since the listing: a change the final look at the source sees.
            if (errno == ENODATA)
                continue;
            return LastError();
        }
        if (fsetxattr(out, name.c_str(), value->data(), value->size(), 0) != 0 && errno != ENOTSUP &&
            errno != EOPNOTSUPP)
            return LastError();
    }
    return {};
}

// Content, owner where the system allows it, extended attributes, mode and times of the source
// (as `st` has it), flushed to the disk.
std::error_code WriteFaithfulCopy(int in, const struct stat& st, int out)
{
    int64_t copied = 0;
    if (const auto error = CopyContent(in, out, copied))
        return error;
    // A source that changed size while it was read is no longer the recorded file.
    if (copied != st.st_size)
        return Stale();
    // The owner first: changing it clears set-id bits and file capabilities.
    if (fchown(out, st.st_uid, st.st_gid) != 0 && errno != EPERM)
        return LastError();
    if (const auto error = CopyAttributes(in, out))
        return error;
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (fchmod(out, st.st_mode & 07777) != 0 || futimens(out, times) != 0 || fsync(out) != 0)
        return LastError();
    return {};
}

// Copies the recorded file, held open from its folder, into a new entry of `to`. A move then
// takes the source's entry away, once the copy is complete and the source is still the
// recorded file; otherwise the copy goes again.
std::error_code CopyInto(TransferKind kind, const FolderFile& source, const FileData& record, int to,
                         const std::string& name)
{
    const UniqueFd in(openat(source.folder.Get(), source.name.c_str(), kSourceFlags));
    if (in.Get() < 0)
        return errno == ELOOP ? Stale() : LastError();
    struct stat st {};
    if (fstat(in.Get(), &st) != 0)
        return LastError();
    if (!IsRecordedFile(st, record))
        return Stale();
    UniqueFd out(openat(to, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.Get() < 0)
        return LastError();
    NewCopy copy(to, name, out.Get());
    if (const auto error = WriteFaithfulCopy(in.Get(), st, out.Get()))
        return error;
    if (close(out.Release()) != 0 || fsync(to) != 0)
        return LastError();

    Seam(TransferMoment::CopyDone, name);
    // A write during the copy, even one of the same size, moved the source's change time: the
    // copy may hold a mix of old and new bytes.
    struct stat after {};
    if (fstat(in.Get(), &after) != 0)
        return LastError();
    if (!IsRecordedFile(after, record))
        return Stale();
    if (kind == TransferKind::Move) {
        if (const auto refused = RecheckFailure(source, record))
            return refused;
        if (unlinkat(source.folder.Get(), source.name.c_str(), 0) != 0)
            return LastError();
        fsync(source.folder.Get());
    }
    copy.Keep();
    return {};
}

// Takes a new name away again, unless it has become the file's only name.
void DropLink(int folder, const std::string& name)
{
    struct stat st {};
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_nlink > 1)
        unlinkat(folder, name.c_str(), 0);
}

// After a new link to the source: the old name goes once both names are known to lead to the
// recorded file; otherwise the new one goes again.
std::error_code OldNameGoes(const FolderFile& source, const FileData& record, int to, const std::string& name)
{
    const int from = source.folder.Get();
    struct stat made {};
    struct stat left {};
    std::error_code error;
    if (fstatat(to, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstatat(from, source.name.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0)
        error = LastError();
    else if (!SameInode(made, record) || !SameInode(left, record))
        error = Stale();
    else if (unlinkat(from, source.name.c_str(), 0) != 0)
        error = LastError();
    if (error)
        DropLink(to, name);
    return error;
}

std::error_code MoveInto(const FolderFile& source, const FileData& record, int to, const std::string& name)
{
    if (const auto refused = RecheckFailure(source, record))
        return refused;
    const int from = source.folder.Get();
    if (renameat2(from, source.name.c_str(), to, name.c_str(), RENAME_NOREPLACE) == 0) {
        // The rename has happened, whatever the flush says.
        fsync(to);
        return {};
    }
    const int refused = errno;
    if (refused != EXDEV && refused != EINVAL && refused != ENOSYS)
        return {refused, std::generic_category()};
    if (refused != EXDEV) {
        // A file system without the refusing rename: a new link never replaces either.
        if (linkat(from, source.name.c_str(), to, name.c_str(), 0) == 0) {
            const auto error = OldNameGoes(source, record, to, name);
            if (!error)
                fsync(to);
            return error;
        }
        // EPERM: a file system without links at all.
        if (errno != EPERM && errno != EXDEV)
            return LastError();
    }
    // Another file system: a complete copy first, then the source goes.
    return CopyInto(TransferKind::Move, source, record, to, name);
}

}  // namespace

TransferOutcome TransferRecordedFile(TransferKind kind, const FolderFile& source, const FileData& record,
                                     const std::string& destinationFolder)
{
    if (source.folder.Get() < 0)
        return {{source.error != 0 ? source.error : EBADF, std::generic_category()}, {}};
    const UniqueFd to = OpenFolderNoFollow(destinationFolder);
    if (to.Get() < 0)
        return {LastError(), {}};
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = FileInVault(to.Get(), record.Name);
        Seam(TransferMoment::NameChosen, name);
        error = kind == TransferKind::Move ? MoveInto(source, record, to.Get(), name)
                                           : CopyInto(kind, source, record, to.Get(), name);
        if (!error)
            return {{}, destinationFolder + name};
        if (error != std::errc::file_exists)
            break;
    }
    return {error, {}};
}

}  // namespace zendrik::results
