#pragma once
// The layout of an update package: a 25-byte header, the entry table, then all
// contents as one stream compressed with the header's method. Little-endian.

#include <cstdint>
#include <string>

namespace zendrik::update {

inline constexpr uint32_t PackageSignature = 0xAB098C77;
inline constexpr uint32_t PackageVersion = 1;
inline constexpr size_t PackageHeaderSize = 25;
// Name length, unexamined byte, size, CRC and time around the name's code units.
inline constexpr size_t EntryFixedSize = 4 + 1 + 4 + 4 + 8;

// Appended to a replaced file's name while the extraction runs; no entry may
// carry a name that ends in it.
inline constexpr const char* BackupSuffix = "~.wupdbkp";

struct ArchiveFileHeader {
    std::u16string Name;  // as stored: a relative path, "\" or "/" between folders
    double Time = 0;      // local time, days since 30 December 1899
    uint32_t Size = 0;
    uint32_t CRC = 0;
};

}  // namespace zendrik::update
