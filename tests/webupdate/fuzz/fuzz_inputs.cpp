/*
 * Runs one arbitrary input through the package reader or through the text decoders and aborts when
 * a result breaks a rule. A package is written into a temporary workspace, extracted, and the
 * workspace is then searched for stray files. Text input is unzipped, parsed, sent through an INI
 * round trip and read as an entry name. The workspace lives as long as the process and is cleared
 * after an extraction, so inputs must be handled one at a time.
 */
#include "tests/webupdate/fuzz/fuzz_inputs.h"

#include "webupdate/archive_reader.h"
#include "webupdate/entry_name.h"
#include "webupdate/gzip_decode.h"
#include "webupdate/ini_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>

namespace zendrik::fuzz {

namespace fs = std::filesystem;

namespace {

// Declared contents beyond this are not extracted: a small input may claim
// gigabytes, and writing them would only slow the fuzzer down.
constexpr uint64_t ExtractLimit = 16 * 1024 * 1024;
// Upper bound handed to gunzipString, so that a small body cannot unfold without limit. Exceeding
// it is one of the errors caught in fuzzTextInputs.
constexpr uint64_t DecodeLimit = 64 * 1024 * 1024;

// The process's own folder: the package in "pkg", the destination "app", and
// nothing else may ever appear in it.
class Workspace {
public:
    Workspace()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and Root_
        // can take the name only afterwards.
        std::string pattern = (fs::temp_directory_path() / "zendrik-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        Root_ = pattern;
        fs::create_directories(Root_ / "pkg");
    }
    ~Workspace()
    {
        // With an error code remove_all does not throw on file system errors, which would end the
        // process from a destructor.
        std::error_code ec;
        fs::remove_all(Root_, ec);
    }
    // A copy would delete the same folder a second time, and while the other object still uses it.
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    fs::path package() const { return Root_ / "pkg" / "zendrik.dat"; }
    fs::path destination() const { return Root_ / "app"; }

    // Aborts when anything was written beside the package and the destination.
    void checkAndClear() const
    {
        for (const auto& e : fs::directory_iterator(Root_))
            if (e.path() != Root_ / "pkg" && e.path() != destination())
                std::abort();
        for (const auto& e : fs::directory_iterator(Root_ / "pkg"))
            if (e.path() != package())
                std::abort();
        // The next input must start without a destination. A missing folder is no error for
        // remove_all, so this also works when nothing was extracted.
        fs::remove_all(destination());
    }

private:
    fs::path Root_;
};

const Workspace& workspace()
{
    // Created at the first call and removed at normal exit. An abort skips the destructor, so the
    // folder then stays on disk.
    static const Workspace space;
    return space;
}

std::u16string utf16le(const uint8_t* data, size_t size)
{
    // An odd last byte is dropped: 5 bytes give 2 units. The low byte comes first, so 0x61 0x00
    // becomes the letter a.
    std::u16string name(size / 2, u'\0');
    for (size_t i = 0; i < name.size(); ++i)
        name[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    return name;
}

void checkEntryName(const std::u16string& name)
{
    // A refused name is a correct answer for any input. Only accepted names have to meet the
    // conditions below.
    const auto path = update::safeEntryPath(name);
    if (!path)
        return;
    if (path->empty() || path->front() == '/' || path->find('\\') != std::string::npos ||
        path->find(':') != std::string::npos || path->find('\0') != std::string::npos)
        std::abort();
    // Iterating a path gives an empty last part for a trailing slash, so a name such as "a/" is
    // caught here too.
    for (const auto& part : fs::path(*path))
        if (part.empty() || part == "." || part == ".." || part.native().ends_with(update::BackupSuffix))
            std::abort();
}

}  // namespace

bool fuzzPackage(const uint8_t* data, size_t size)
{
    const Workspace& space = workspace();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the reader opens it.
    std::ofstream(space.package(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    update::ArchiveReader reader(space.package());
    reader.SetUnpackPath(space.destination());
    const auto dir = reader.ReadDirectory();
    if (!dir)
        return false;
    // The start value of type uint64_t keeps the sum 64 bits wide, so two entries of 4 GiB less
    // one byte do not wrap to a small total.
    const uint64_t declared = std::accumulate(
        dir->Entries.begin(), dir->Entries.end(), uint64_t{0},
        [](uint64_t sum, const update::ArchiveFileHeader& e) { return sum + e.Size; });
    if (declared > ExtractLimit)
        return false;
    const bool ok = reader.Extract();
    // Checked after failed extractions as well, since a package may write something before its
    // broken entry is met.
    space.checkAndClear();
    return ok;
}

void fuzzTextInputs(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        update::gunzipString(text, DecodeLimit, {});
    } catch (const std::runtime_error&) {
        // Corrupt and oversized bodies are errors of the request, nothing more.
    }

    // The result is dropped; this call only has to survive whatever the input contains.
    update::IniFile::parse(text).text();
    update::IniFile ini;
    // The raw input becomes a value, so line breaks, control bytes and invalid UTF-8 must come
    // back from the text unchanged.
    ini.setValue("FILES", "0", text);
    if (update::IniFile::parse(ini.text()).value("FILES", "0", {}) != text)
        std::abort();

    checkEntryName(utf16le(data, size));
}

}  // namespace zendrik::fuzz
