#pragma once
// Reads an update package and writes its files below a destination folder so
// that it can be undone: every replaced file is first renamed to a backup, the new
// content is checked against its CRC, and on any failure every replaced file is
// put back and the failed entry's destination is left as it was. After success
// the backups are deleted; those that cannot be deleted yet are listed for the
// next start. A package whose names could reach outside the folder, that meets a
// link on the way, or that does not fit on the disk fails before anything is written.

#include "webupdate/package_format.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zendrik::update {

class PackageInput;
class Decompressor;
class TargetFolder;

enum class MessageKind { mkError, mkWarning };
// Shown by the windows as a message box.
using MessageProc = std::function<void(MessageKind kind, const std::string& text)>;

class ArchiveReader {
public:
    struct Directory {
        uint8_t Method = 0;
        std::vector<ArchiveFileHeader> Entries;
    };

    ArchiveReader(std::filesystem::path fileName, uint64_t startOffset = 0);

    const std::filesystem::path& ArchiveFileName() const { return ArchiveFileName_; }
    void SetUnpackPath(std::filesystem::path path) { UnpackPath_ = std::move(path); }
    // Backups that cannot be deleted after a successful extraction go here.
    void SetPendingDeleteFile(std::filesystem::path file) { PendingDeleteFile_ = std::move(file); }
    void SetOnMessage(MessageProc proc) { OnMessage_ = std::move(proc); }

    // True only when every entry was written, checked and committed. Failures are
    // reported through OnMessage where the user is to be told.
    bool Extract();
    // The header and entry table, reported like Extract when they cannot be read.
    std::optional<Directory> ReadDirectory();

private:
    struct Written {
        std::string Relative;  // below UnpackPath, "/" between its parts
        size_t Index;          // of the entry that wrote it first
        bool HasBackup = false;
        mode_t Mode = 0666;  // of the new file
    };

    std::optional<Directory> readDirectory(PackageInput& input);
    bool isWritable(const TargetFolder& folder, const Directory& dir, const std::vector<std::string>& relatives);
    bool extractEntry(const TargetFolder& folder, size_t index, const ArchiveFileHeader& entry,
                      const std::string& relative, Decompressor& decompressor, std::vector<Written>& written);
    void writeEntry(int parent, const std::string& leaf, const ArchiveFileHeader& entry, Decompressor& decompressor,
                    const Written& target, uint32_t& crc);
    void rollback(const TargetFolder& folder, const std::vector<Written>& written);
    void commit(const TargetFolder& folder, const std::vector<Written>& written);
    void report(MessageKind kind, const std::string& text);

    std::filesystem::path ArchiveFileName_;
    uint64_t StartOffset_;
    std::filesystem::path UnpackPath_;
    std::filesystem::path PendingDeleteFile_;
    MessageProc OnMessage_;
};

}  // namespace zendrik::update
