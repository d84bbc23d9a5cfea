#include "safe_transfer.h"

#include "unique_fd.h"
#include "vault_names.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zendrik::results {

namespace {

// How often a taken name is passed over before the transfer gives up.
constexpr int kNameAttempts = 100;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Makes a new or removed folder entry durable.
std::error_code SyncFolderOf(const std::string& path)
{
    const TUniqueFd folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || fsync(folder.Get()) != 0)
        return LastError();
    return {};
}

// After a step that cannot be undone the move has happened, whatever the flush says.
std::error_code Moved(const std::string& folderEntry)
{
    SyncFolderOf(folderEntry);
    return {};
}

// A destination created by us that goes again unless the copy is kept.
class TNewFile {
public:
    explicit TNewFile(std::string path) : path_(std::move(path)) {}
    ~TNewFile()
    {
        if (!kept_)
            unlink(path_.c_str());
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// Copies the content; the kernel's in-place copy where it can, plain reads and writes otherwise.
std::error_code CopyContent(int in, int out, int64_t& copied)
{
    bool kernelCopy = true;
    std::array<char, 1 << 20> buffer{};
    for (;;) {
        ssize_t n = -1;
        if (kernelCopy) {
            n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n < 0 && copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernelCopy = false;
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

}  // namespace

std::error_code CopyFileExclusive(const std::string& source, const std::string& destination)
{
    const TUniqueFd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0)
        return LastError();
    if (!S_ISREG(st.st_mode))
        return std::make_error_code(std::errc::invalid_argument);
    TUniqueFd out(open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.Get() < 0)
        return LastError();
    TNewFile created(destination);

    int64_t copied = 0;
    if (const auto error = CopyContent(in.Get(), out.Get(), copied))
        return error;
    // A source that changed size while it was read gives no faithful copy.
    if (copied != st.st_size)
        return std::make_error_code(std::errc::io_error);
    // The owner where the system allows it (it clears set-id bits, so before the mode).
    if (fchown(out.Get(), st.st_uid, st.st_gid) != 0 && errno != EPERM)
        return LastError();
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (fchmod(out.Get(), st.st_mode & 07777) != 0 || futimens(out.Get(), times) != 0 || fsync(out.Get()) != 0)
        return LastError();
    if (close(out.Release()) != 0)
        return LastError();
    if (const auto error = SyncFolderOf(destination))
        return error;
    created.Keep();
    return {};
}

std::error_code MoveFileNoReplace(const std::string& source, const std::string& destination)
{
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
        return Moved(destination);
    int error = errno;
    // File systems without the refusing rename: a new link never replaces either.
    if (error == EINVAL || error == ENOSYS) {
        if (link(source.c_str(), destination.c_str()) == 0) {
            if (unlink(source.c_str()) == 0)
                return Moved(destination);
            const std::error_code failed = LastError();
            unlink(destination.c_str());
            return failed;
        }
        error = errno;
        if (error != EPERM && error != EXDEV)
            return {error, std::generic_category()};
    } else if (error != EXDEV) {
        return {error, std::generic_category()};
    }
    // Another file system (or one without links): a complete copy first, then the source goes.
    if (const auto failed = CopyFileExclusive(source, destination))
        return failed;
    if (unlink(source.c_str()) != 0) {
        // The source stays, so the copy goes again: the file is where it was.
        const std::error_code failed = LastError();
        unlink(destination.c_str());
        return failed;
    }
    return Moved(source);
}

TransferOutcome TransferFile(TransferKind kind, const std::string& source, const std::string& wanted,
                             const NameChooser& chooseName)
{
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string destination = chooseName(wanted);
        error = kind == TransferKind::Move ? MoveFileNoReplace(source, destination)
                                           : CopyFileExclusive(source, destination);
        if (!error)
            return {{}, std::move(destination)};
        if (error != std::errc::file_exists)
            break;
    }
    return {error, {}};
}

TransferOutcome TransferFile(TransferKind kind, const std::string& source, const std::string& wanted)
{
    return TransferFile(kind, source, wanted, FileInVault);
}

}  // namespace zendrik::results
