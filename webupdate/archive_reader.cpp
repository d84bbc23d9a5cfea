#include "webupdate/archive_reader.h"

#include "webupdate/decompressor.h"
#include "webupdate/entry_name.h"
#include "webupdate/package_input.h"
#include "webupdate/package_time.h"
#include "webupdate/pending_deletes.h"
#include "webupdate/target_folder.h"
#include "base/files/unique_fd.h"
#include "webupdate/update_texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

// Entries are written in pieces of this size, so memory does not follow the
// size an entry claims.
constexpr size_t WriteChunk = 1024 * 1024;
// Room left on the destination's file system beyond the package's declared
// total, for the file system's own blocks and the program's small files.
constexpr uint64_t FreeSpaceMargin = 32 * 1024 * 1024;

uint32_t le32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool readAll(PackageInput& input, void* buffer, size_t count)
{
    return input.read(buffer, count) == count;
}

void writeAll(int fd, const unsigned char* data, size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::system_error(errno, std::generic_category(), "write");
        data += n;
        count -= static_cast<size_t>(n);
    }
}

}  // namespace

ArchiveReader::ArchiveReader(fs::path fileName, uint64_t startOffset)
    : ArchiveFileName_(std::move(fileName)),
      StartOffset_(startOffset)
{
}

void ArchiveReader::report(MessageKind kind, const std::string& text)
{
    if (OnMessage_)
        OnMessage_(kind, text);
}

std::optional<ArchiveReader::Directory> ArchiveReader::readDirectory(PackageInput& input)
{
    // A package that ends inside its header or table is told like any invalid package.
    unsigned char header[PackageHeaderSize];
    if (!readAll(input, header, sizeof header) || le32(header) != PackageSignature) {
        report(MessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return std::nullopt;
    }
    if (le32(header + 4) != PackageVersion) {
        report(MessageKind::mkWarning, updateText(UpdateText::UnsupportedVersion));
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
        if (!complete)
            break;
        ArchiveFileHeader entry;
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
        report(MessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return std::nullopt;
    }
    return dir;
}

std::optional<ArchiveReader::Directory> ArchiveReader::ReadDirectory()
{
    const auto input = PackageInput::open(ArchiveFileName_, StartOffset_);
    if (!input) {
        report(MessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return std::nullopt;
    }
    return readDirectory(*input);
}

bool ArchiveReader::Extract()
{
    if (UnpackPath_.empty())
        UnpackPath_ = ArchiveFileName_.has_parent_path() ? ArchiveFileName_.parent_path() : ".";
    const auto input = PackageInput::open(ArchiveFileName_, StartOffset_);
    if (!input) {
        report(MessageKind::mkError, updateText(UpdateText::InvalidPackage));
        return false;
    }
    const std::optional<Directory> dir = readDirectory(*input);
    if (!dir)
        return false;
    if (dir->Entries.empty())
        return true;

    std::vector<std::string> relatives;
    for (const ArchiveFileHeader& entry : dir->Entries) {
        const std::optional<std::string> relative = safeEntryPath(entry.Name);
        if (!relative)
            return false;  // a name that could reach outside fails without a message
        relatives.push_back(*relative);
    }
    std::optional<TargetFolder> folder;
    try {
        folder.emplace(UnpackPath_);
    } catch (const std::exception&) {
        return false;  // like a folder that cannot be created for an entry
    }
    if (!isWritable(*folder, *dir, relatives))
        return false;

    std::vector<Written> written;
    bool ok = true;
    {
        Decompressor decompressor(dir->Method, [&](void* buffer, size_t count) { return input->read(buffer, count); });
        for (size_t i = 0; ok && i < dir->Entries.size(); ++i)
            ok = extractEntry(*folder, i, dir->Entries[i], relatives[i], decompressor, written);
    }
    if (ok)
        commit(*folder, written);
    else
        rollback(*folder, written);
    return ok;
}

bool ArchiveReader::isWritable(const TargetFolder& folder, const Directory& dir,
                               const std::vector<std::string>& relatives)
{
    // A link in the way fails the package before anything is written.
    for (const std::string& relative : relatives)
        if (!folder.wayIsClear(relative))
            return false;
    // Replaced files stay as backups until the end, so every declared byte needs room.
    const uint64_t free = folder.freeSpace();
    uint64_t needed = FreeSpaceMargin;
    for (const ArchiveFileHeader& entry : dir.Entries) {
        needed += entry.Size;  // stops growing at the first step past Free, far from overflow
        if (needed > free) {
            report(MessageKind::mkError, updateText(UpdateText::NotEnoughSpace));
            return false;
        }
    }
    return true;
}

bool ArchiveReader::extractEntry(const TargetFolder& folder, size_t index, const ArchiveFileHeader& entry,
                                 const std::string& relative, Decompressor& decompressor, std::vector<Written>& written)
{
    // A name given twice must not overwrite the first backup with the new content.
    auto record = std::find_if(written.begin(), written.end(),
                               [&](const Written& w) { return w.Relative == relative; });
    const std::string leaf = leafOf(relative);
    UniqueFd parent;
    bool owned = false;  // the target is ours to remove when the entry fails
    uint32_t crc = 0;
    try {
        parent = folder.openParent(relative);
        mode_t mode = 0666;
        if (record == written.end()) {
            struct stat old {};
            const bool exists = ::fstatat(parent.Get(), leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
            if (exists && ::renameat(parent.Get(), leaf.c_str(), parent.Get(), (leaf + BackupSuffix).c_str()) != 0)
                throw std::system_error(errno, std::generic_category(), "rename");
            // A replaced program file hands its permissions on, so it stays executable.
            if (exists && S_ISREG(old.st_mode))
                mode = old.st_mode & 07777;
            written.push_back({relative, index, exists, mode});
            record = written.end() - 1;
        }
        owned = !record->HasBackup;
        writeEntry(parent.Get(), leaf, entry, decompressor, *record, crc);
    } catch (const std::exception&) {
        // The entry fails without a message of its own.
        if (owned)
            ::unlinkat(parent.Get(), leaf.c_str(), 0);  // it did not exist before
        return false;
    }
    if (crc != entry.CRC) {
        report(MessageKind::mkWarning, updateText(UpdateText::ArchiveCorrupted));
        if (owned)
            ::unlinkat(parent.Get(), leaf.c_str(), 0);
        return false;
    }
    return true;
}

void ArchiveReader::writeEntry(int parent, const std::string& leaf, const ArchiveFileHeader& entry,
                               Decompressor& decompressor, const Written& target, uint32_t& crc)
{
    UniqueFd file(::openat(parent, leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, target.Mode));
    if (!file)
        throw std::system_error(errno, std::generic_category(), "open");
    if (target.HasBackup)
        ::fchmod(file.Get(), target.Mode);

    // Exactly the declared size is taken from the stream, never more.
    std::vector<unsigned char> buffer(std::min<size_t>(entry.Size, WriteChunk));
    uLong sum = crc32(0L, Z_NULL, 0);
    for (uint32_t left = entry.Size; left > 0;) {
        const size_t n = std::min<size_t>(left, buffer.size());
        decompressor.ReadDecompressed(buffer.data(), n);
        writeAll(file.Get(), buffer.data(), n);
        sum = crc32(sum, buffer.data(), static_cast<uInt>(n));
        left -= static_cast<uint32_t>(n);
    }
    if (const auto stamp = unixFromPackageTime(entry.Time)) {
        const struct timespec times[2] = {{*stamp, 0}, {*stamp, 0}};
        ::futimens(file.Get(), times);  // a stamp that does not take is no failure
    }
    if (!file.Close())
        throw std::system_error(errno, std::generic_category(), "close");
    crc = static_cast<uint32_t>(sum);
}

void ArchiveReader::rollback(const TargetFolder& folder, const std::vector<Written>& written)
{
    for (const Written& w : written) {
        if (!w.HasBackup)
            continue;  // files that are new stay where they are
        try {
            const UniqueFd parent = folder.openParent(w.Relative);
            const std::string leaf = leafOf(w.Relative);
            ::renameat(parent.Get(), (leaf + BackupSuffix).c_str(), parent.Get(), leaf.c_str());
        } catch (const std::exception&) {
            // Errors are ignored: the other files are still put back.
        }
    }
}

void ArchiveReader::commit(const TargetFolder& folder, const std::vector<Written>& written)
{
    for (const Written& w : written) {
        if (!w.HasBackup)
            continue;
        const std::string backup = leafOf(w.Relative) + BackupSuffix;
        try {
            const UniqueFd parent = folder.openParent(w.Relative);
            if (::unlinkat(parent.Get(), backup.c_str(), 0) == 0 ||
                (errno == EISDIR && ::unlinkat(parent.Get(), backup.c_str(), AT_REMOVEDIR) == 0))
                continue;
            if (PendingDeleteFile_.empty())
                continue;
            std::error_code ec;
            addPendingDelete(PendingDeleteFile_, "file" + std::to_string(w.Index),
                             fs::absolute(folder.root() / (w.Relative + BackupSuffix), ec));
        } catch (const std::exception&) {
            // Errors are ignored.
        }
    }
}

}  // namespace zendrik::update
