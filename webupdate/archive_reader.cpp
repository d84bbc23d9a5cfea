#include "archive_reader.h"

#include "decompressor.h"
#include "entry_name.h"
#include "package_input.h"
#include "package_time.h"
#include "pending_deletes.h"
#include "text_util.h"
#include "update_texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

// Entries are written in pieces of this size, so memory does not follow the
// size an entry claims.
constexpr size_t WriteChunk = 1024 * 1024;

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

bool readAll(PackageInput& input, void* buffer, size_t count) { return input.read(buffer, count) == count; }

struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0) ::close(fd);
    }
};

void writeAll(int fd, const unsigned char* data, size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::system_error(errno, std::generic_category(), "write");
        data += n;
        count -= static_cast<size_t>(n);
    }
}

}  // namespace

TArchiveReader::TArchiveReader(fs::path fileName, uint64_t startOffset)
    : ArchiveFileName_(std::move(fileName)), StartOffset_(startOffset)
{
}

void TArchiveReader::report(TMessageKind kind, const std::string& text)
{
    if (OnMessage_) OnMessage_(kind, text);
}

std::optional<TArchiveReader::Directory> TArchiveReader::readDirectory(PackageInput& input)
{
    // A package that ends inside its header or table is told like any invalid package.
    unsigned char header[PackageHeaderSize];
    if (!readAll(input, header, sizeof header) || le32(header) != PackageSignature) {
        report(TMessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return std::nullopt;
    }
    if (le32(header + 4) != PackageVersion) {
        report(TMessageKind::mkWarning, updateText(UpdateText::UnsupportedVersion));
        return std::nullopt;
    }
    Directory dir;
    dir.Method = header[24];
    const uint32_t count = le32(header + 16);
    // Every entry takes at least its fixed part, so a count the file cannot hold
    // is refused before anything is reserved for it.
    bool complete = static_cast<uint64_t>(count) * EntryFixedSize <= input.remaining();
    for (uint32_t i = 0; complete && i < count; ++i) {
        unsigned char field[8];
        complete = readAll(input, field, 4);
        const uint32_t nameLength = complete ? le32(field) : 0;
        complete = complete && static_cast<uint64_t>(nameLength) * 2 + EntryFixedSize - 4 <= input.remaining();
        if (!complete) break;
        TArchiveFileHeader entry;
        std::string raw(static_cast<size_t>(nameLength) * 2, '\0');
        readAll(input, raw.data(), raw.size());
        entry.Name.resize(nameLength);
        for (uint32_t c = 0; c < nameLength; ++c)
            entry.Name[c] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * c]) |
                                                  static_cast<unsigned char>(raw[2 * c + 1]) << 8);
        readAll(input, field, 1);  // not examined
        readAll(input, field, 4);
        entry.Size = le32(field);
        readAll(input, field, 4);
        entry.CRC = le32(field);
        readAll(input, field, 8);
        uint64_t bits = le32(field) | static_cast<uint64_t>(le32(field + 4)) << 32;
        static_assert(sizeof(double) == sizeof bits);
        std::memcpy(&entry.Time, &bits, sizeof bits);
        dir.Entries.push_back(std::move(entry));
    }
    if (!complete) {
        report(TMessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return std::nullopt;
    }
    return dir;
}

std::optional<TArchiveReader::Directory> TArchiveReader::ReadDirectory()
{
    const auto input = PackageInput::open(ArchiveFileName_, StartOffset_);
    if (!input) {
        report(TMessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return std::nullopt;
    }
    return readDirectory(*input);
}

bool TArchiveReader::Extract()
{
    if (UnpackPath_.empty()) UnpackPath_ = ArchiveFileName_.has_parent_path() ? ArchiveFileName_.parent_path() : ".";
    const auto input = PackageInput::open(ArchiveFileName_, StartOffset_);
    if (!input) {
        report(TMessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return false;
    }
    const std::optional<Directory> dir = readDirectory(*input);
    if (!dir) return false;

    std::vector<Written> written;
    bool ok = true;
    {
        TDecompressor decompressor(dir->Method, [&](void* buffer, size_t count) { return input->read(buffer, count); });
        for (size_t i = 0; ok && i < dir->Entries.size(); ++i) ok = extractEntry(i, dir->Entries[i], decompressor, written);
    }
    if (ok) commit(written);
    else rollback(written);
    return ok;
}

bool TArchiveReader::extractEntry(size_t index, const TArchiveFileHeader& entry, TDecompressor& decompressor,
                                  std::vector<Written>& written)
{
    const std::optional<std::string> relative = safeEntryPath(entry.Name);
    if (!relative) return false;
    Written target{UnpackPath_ / *relative, index, false};
    const fs::path backup = withSuffix(target.Target, BackupSuffix);
    // A name given twice must not overwrite the first backup with the new content.
    const bool seen = std::any_of(written.begin(), written.end(), [&](const Written& w) { return w.Target == target.Target; });
    bool created = false;
    uint32_t crc = 0;
    try {
        std::error_code ec;
        if (!seen && fs::exists(fs::symlink_status(target.Target, ec))) {
            fs::rename(target.Target, backup);
            target.HasBackup = true;
        } else if (!seen) {
            fs::create_directories(target.Target.parent_path());
        }
        if (!seen) written.push_back(target);
        created = !seen && !target.HasBackup;
        writeEntry(entry, decompressor, target, backup, crc);
    } catch (const std::exception&) {
        // The entry fails without a message of its own.
        if (created) {
            std::error_code ec;
            fs::remove(target.Target, ec);  // a half-written new file is of no use
        }
        return false;
    }
    if (crc != entry.CRC) {
        report(TMessageKind::mkWarning, updateText(UpdateText::ArchiveCorrupted));
        if (created) {
            std::error_code ec;
            fs::remove(target.Target, ec);
        }
        return false;
    }
    return true;
}

void TArchiveReader::writeEntry(const TArchiveFileHeader& entry, TDecompressor& decompressor, const Written& target,
                                const fs::path& backup, uint32_t& crc)
{
    // A replaced file hands its permissions on (a program file stays executable).
    mode_t mode = 0666;
    struct stat old{};
    if (target.HasBackup && ::stat(backup.c_str(), &old) == 0) mode = old.st_mode & 07777;
    FdCloser file{::open(target.Target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)};
    if (file.fd < 0) throw std::system_error(errno, std::generic_category(), "open");
    if (target.HasBackup) ::fchmod(file.fd, mode);

    std::vector<unsigned char> buffer(std::min<size_t>(entry.Size, WriteChunk));
    uLong sum = crc32(0L, Z_NULL, 0);
    for (uint32_t left = entry.Size; left > 0;) {
        const size_t n = std::min<size_t>(left, buffer.size());
        decompressor.ReadDecompressed(buffer.data(), n);
        writeAll(file.fd, buffer.data(), n);
        sum = crc32(sum, buffer.data(), static_cast<uInt>(n));
        left -= static_cast<uint32_t>(n);
    }
    if (::close(file.fd) != 0) {
        file.fd = -1;
        throw std::system_error(errno, std::generic_category(), "close");
    }
    file.fd = -1;
    crc = static_cast<uint32_t>(sum);

    if (const auto stamp = unixFromPackageTime(entry.Time)) {
        const struct timespec times[2] = {{*stamp, 0}, {*stamp, 0}};
        ::utimensat(AT_FDCWD, target.Target.c_str(), times, 0);  // a stamp that does not take is no failure
    }
}

void TArchiveReader::rollback(const std::vector<Written>& written)
{
    for (const Written& w : written) {
        if (!w.HasBackup) continue;  // files that are new stay where they are
        std::error_code ec;
        fs::rename(withSuffix(w.Target, BackupSuffix), w.Target, ec);
    }
}

void TArchiveReader::commit(const std::vector<Written>& written)
{
    for (const Written& w : written) {
        if (!w.HasBackup) continue;
        const fs::path backup = withSuffix(w.Target, BackupSuffix);
        if (deleteStubbornFile(backup) || PendingDeleteFile_.empty()) continue;
        std::error_code ec;
        addPendingDelete(PendingDeleteFile_, "file" + std::to_string(w.Index), fs::absolute(backup, ec));
    }
}

}  // namespace zendrik::update
