/*
 * Turns files on disk into one package: an uncompressed head that describes the entries, then a
 * single compressed stream that runs through the contents of all of them. sourcesFromArguments
 * settles the files, their order and their stored names, and writePackage keeps that order in both
 * parts. Each source is read twice through readSource, first for the size and CRC the head needs,
 * then for the content. The result grows in a temporary file that takes the final name only once
 * it is complete.
 */
#include "tools/package/package_writer.h"

#include "webupdate/entry_name.h"
#include "webupdate/package_format.h"
#include "webupdate/package_time.h"
#include "tools/package/stream_compressor.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace zendrik::package {

namespace fs = std::filesystem;
using namespace zendrik::update;

namespace {

constexpr size_t ReadChunk = 1024 * 1024;
// The position is the method code stored in the package, and it must match the cases in
// StreamCompressor::create.
constexpr std::array<const char*, 4> MethodNames{"stored", "zlib", "bzip2", "lzma"};

struct SourceInfo {
    uint32_t Size = 0;
    uint32_t CRC = 0;
    double Time = 0;
};

// Appends the lowest byte first on any host: 0x01020304 becomes 04 03 02 01.
void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}
void put64(std::string& out, uint64_t v)
{
    put32(out, static_cast<uint32_t>(v));
    put32(out, static_cast<uint32_t>(v >> 32));
}

// Reads a source in pieces; returns the bytes read.
template <typename Use>
uint64_t readSource(const fs::path& file, Use use)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<char> buffer(ReadChunk);
    uint64_t total = 0;
    // The last, short read sets the end and fail flags, yet gcount still tells how much arrived,
    // so that piece is passed on before the loop ends. A file of 1.5 MiB gives pieces of 1 MiB and
    // 0.5 MiB.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<size_t>(in.gcount());
        use(reinterpret_cast<const unsigned char*>(buffer.data()), n);
        total += n;
    }
    // Reaching the end and a device error both stop the loop; only bad() tells them apart.
    if (in.bad())
        throw std::runtime_error("cannot read " + file.string());
    return total;
}

SourceInfo inspect(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        throw std::runtime_error("cannot read " + file.string());
    uLong crc = crc32(0L, Z_NULL, 0);
    const uint64_t size = readSource(
        file, [&](const unsigned char* p, size_t n) { crc = crc32(crc, p, static_cast<uInt>(n)); });
    // The head holds sizes in 32 bits, so a longer file would be cut to its low half by the cast
    // below.
    if (size > UINT32_MAX)
        throw std::runtime_error(file.string() + " is larger than a package entry may be (4 GiB)");
    return {static_cast<uint32_t>(size), static_cast<uint32_t>(crc), packageTimeFromUnix(st.st_mtime)};
}

std::u16string utf16FromUtf8(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2. A continuation
        // byte in this place, or 0xF8 and above, gives -1.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size())
            throw std::runtime_error("the name " + text + " is not UTF-8 text");
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // following bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                throw std::runtime_error("the name " + text + " is not UTF-8 text");
            cp = cp << 6 | (cc & 0x3F);
        }
        static constexpr std::array<char32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, such as C0 AF for "/", as well as surrogates and values past the
        // end of Unicode, so a character has just one accepted spelling.
        if (cp < smallest[static_cast<size_t>(extra)] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw std::runtime_error("the name " + text + " is not UTF-8 text");
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

void writePackage(const fs::path& out, uint8_t method, const std::vector<PackageSource>& sources)
{
    std::vector<SourceInfo> infos;
    uint64_t total = 0;
    // All sources are inspected before the output is opened, so an unreadable one leaves no
    // temporary file behind.
    for (const PackageSource& s : sources) {
        infos.push_back(inspect(s.File));
        total += infos.back().Size;
    }

    std::string head;
    put32(head, PackageSignature);
    put32(head, PackageVersion);
    put64(head, total);  // for readers that want to know the unpacked size
    put32(head, static_cast<uint32_t>(sources.size()));
    put32(head, 0);
    head += static_cast<char>(method);
    for (size_t i = 0; i < sources.size(); ++i) {
        // The length counts UTF-16 units, not bytes: a name of 7 units takes 14 bytes, low byte
        // first, and the single zero byte after it is not counted.
        put32(head, static_cast<uint32_t>(sources[i].Name.size()));
        for (char16_t c : sources[i].Name) {
            head += static_cast<char>(c & 0xFF);
            head += static_cast<char>(c >> 8);
        }
        head += '\0';
        put32(head, infos[i].Size);
        put32(head, infos[i].CRC);
        uint64_t bits;
        // Copies the bit pattern of the double, so that put64 can write it in a fixed byte order.
        std::memcpy(&bits, &infos[i].Time, sizeof bits);
        put64(head, bits);
    }

    fs::path temp = out;
    temp += ".tmp";
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot write " + temp.string());
    file.write(head.data(), static_cast<std::streamsize>(head.size()));
    // The head must be written before this call, because the LZMA compressor sends its own header
    // to the sink while it is being constructed. The sink refers to file, which therefore has to
    // outlive the compressor.
    auto compressor = StreamCompressor::create(method, [&](const unsigned char* p, size_t n) {
        file.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
    });
    for (size_t i = 0; i < sources.size(); ++i) {
        const uint64_t size = readSource(sources[i].File,
                                         [&](const unsigned char* p, size_t n) { compressor->write(p, n); });
        // The sizes in the head are already written, and they alone mark where one entry ends and
        // the next begins in the shared stream.
        if (size != infos[i].Size)
            throw std::runtime_error(sources[i].File.string() + " changed while it was packed");
    }
    // Pushes the compressor's remaining output through the sink, so it has to come before the
    // close.
    compressor->finish();
    file.close();
    std::error_code ec;
    // Stream errors stick, so this one test covers every write above as well as the flush in
    // close.
    if (!file) {
        fs::remove(temp, ec);
        throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, out, ec);
    if (ec)
        throw std::runtime_error("cannot write " + out.string() + ": " + ec.message());
}

std::vector<PackageSource> sourcesFromArguments(const std::vector<std::string>& arguments)
{
    std::vector<PackageSource> sources;
    auto add = [&](const fs::path& file) {
        const std::u16string name = utf16FromUtf8(file.lexically_normal().string());
        const auto safe = safeEntryPath(name);
        // The path derived from the entry name must lead back to the very file that was named;
        // otherwise the entry would unpack somewhere else.
        if (!safe || fs::path(*safe).lexically_normal() != file.lexically_normal())
            throw std::runtime_error("the name " + file.string() +
                                     " must lie below the current folder and not end in " + BackupSuffix);
        std::u16string stored = name;
        std::replace(stored.begin(), stored.end(), u'/', u'\\');
        sources.push_back({stored, file});
    };
    for (const std::string& arg : arguments) {
        const fs::path path(arg);
        if (fs::is_directory(path)) {
            std::vector<fs::path> files;
            for (const auto& e : fs::recursive_directory_iterator(path))
                if (e.is_regular_file())
                    files.push_back(e.path());
            // Directory iteration has no fixed order; sorting gives the same tree the same entry
            // order each time.
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files)
                add(f);
        } else {
            add(path);
        }
    }
    return sources;
}

bool parseMethod(const std::string& text, uint8_t& method)
{
    // Both "bzip2" and "2" give 2. On a mismatch method is left as it was.
    for (uint8_t i = 0; i < MethodNames.size(); ++i)
        if (text == MethodNames[i] || text == std::to_string(i)) {
            method = i;
            return true;
        }
    return false;
}

const char* methodName(uint8_t method)
{
    return method < MethodNames.size() ? MethodNames[method] : "stored";
}

}  // namespace zendrik::package
