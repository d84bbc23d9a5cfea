/*
 * Builds update packages in memory from a list of RawEntry values. rawPackage() writes the header
 * and one table record for each entry through put32(), gathers the contents in the same order, and
 * appends them as one stream from compress(). A size, checksum or entry count given by the caller
 * replaces the computed one, which is how a damaged table is made. The file helpers below put such
 * bytes on disk and read results back for comparison.
 */
#pragma once
// Builds packages byte by byte, including broken ones.

#include "tools/package/stream_compressor.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace zendrik::test {

struct RawEntry {
    RawEntry(std::u16string name, std::string content, std::optional<uint32_t> size = {},
             std::optional<uint32_t> crc = {}, double time = 45000.5 /* 15 March 2023, noon */)
        : Name(std::move(name)),
          Content(std::move(content)),
          Size(size),
          CRC(crc),
          Time(time)
    {
    }
    std::u16string Name;
    std::string Content;
    std::optional<uint32_t> Size;  // when the table is to lie about it
    // Unset means that rawPackage() writes the real checksum of Content; a value goes into the
    // table as it is.
    std::optional<uint32_t> CRC;
    double Time;
};

// Appends v with its low byte first, whatever the byte order of the host: 0x01020304 becomes 04 03
// 02 01.
inline void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}

inline std::string compress(uint8_t method, const std::string& data)
{
    std::string out;
    auto c = package::StreamCompressor::create(
        method, [&](const unsigned char* p, size_t n) { out.append(reinterpret_cast<const char*>(p), n); });
    c->write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    // The sink has received the whole stream only once finish() has returned, so out must not be
    // used before.
    c->finish();
    return out;
}

inline uint32_t crcOf(const std::string& s)
{
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// The header takes 4 + 4 + 8 + 4 + 4 + 1 = 25 bytes, and the table follows it uncompressed. The
// contents are joined without separators, so only the sizes in the table tell where one ends.
inline std::string rawPackage(uint8_t method, const std::vector<RawEntry>& entries, uint32_t version = 1,
                              std::optional<uint32_t> count = std::nullopt)
{
    std::string out;
    put32(out, 0xAB098C77);
    put32(out, version);
    out += std::string(8, '\0');
    put32(out, count.value_or(static_cast<uint32_t>(entries.size())));
    put32(out, 0);
    out += static_cast<char>(method);
    std::string data;
    for (const RawEntry& e : entries) {
        // The length counts UTF-16 units, not bytes: "zendrik" gives 7, followed by 14 bytes.
        put32(out, static_cast<uint32_t>(e.Name.size()));
        for (char16_t c : e.Name) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        out += '\0';
        put32(out, e.Size.value_or(static_cast<uint32_t>(e.Content.size())));
        put32(out, e.CRC.value_or(crcOf(e.Content)));
        uint64_t bits;
        std::memcpy(&bits, &e.Time, sizeof bits);
        put32(out, static_cast<uint32_t>(bits));
        put32(out, static_cast<uint32_t>(bits >> 32));
        data += e.Content;
    }
    return out + compress(method, data);
}

// The standard fixes the sequence of mt19937, so a seed gives the same bytes in each run.
inline std::string randomBytes(size_t n, unsigned seed = 7)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen());
    return s;
}

inline void writeFile(const std::filesystem::path& p, const std::string& content)
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
}

// A missing file reads as an empty string, just like an empty one.
inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file below a folder, as relative names.
inline std::vector<std::string> listTree(const std::filesystem::path& root)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        names.push_back(std::filesystem::relative(e.path(), root).string());
    // Directory iteration has no fixed order; sorting lets two trees be compared with ==. Folders
    // are listed too, so an empty result means that not even a subfolder is left.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zendrik::test
