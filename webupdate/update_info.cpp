/*
 * Reads the update information file and decides whether it offers something newer than what is
 * installed. readUpdateInfo yields raw texts; localVersion turns the named file into the version
 * to compare with, and offeredUpdate parses the offer and compares the two. addressAllowed judges
 * an address separately, by its scheme, so a caller must ask it in addition to offeredUpdate.
 */
#include "webupdate/update_info.h"

#include "webupdate/ini_file.h"
#include "webupdate/text_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <vector>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

constexpr const char* InfoSection = "update";
constexpr std::size_t VersionPieces = 4;

// Pieces between dots; an empty piece between two dots counts, a trailing one does not.
std::vector<std::string> splitVersion(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', start)) {
        pieces.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    // "1.2.3." gives three pieces and "1..3.4" four, the second of them empty, which versionWord
    // then refuses.
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<uint16_t> versionWord(const std::string& piece)
{
    // Digits only, so signs, blanks and suffixes such as "4b" are refused; leading zeros pass,
    // "007" being 7.
    if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Two limits apply: "65536" parses but exceeds a word, while a number too large for unsigned
    // comes back as an error in ec.
    if (ec != std::errc() || end != piece.data() + piece.size() || value > UINT16_MAX)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

std::string versionText(const VersionWords& v)
{
    // For display only: parseOfferedVersion refuses this form, as "1.2.3 build 4" splits into
    // three pieces.
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Release) + " build " +
           std::to_string(v.Build);
}

std::optional<VersionWords> parseOfferedVersion(const std::string& text)
{
    const auto pieces = splitVersion(text);
    if (pieces.size() != VersionPieces)
        return std::nullopt;
    uint16_t words[VersionPieces];
    for (std::size_t i = 0; i < VersionPieces; ++i) {
        const auto word = versionWord(pieces[i]);
        if (!word)
            return std::nullopt;
        words[i] = *word;
    }
    return VersionWords{words[0], words[1], words[2], words[3]};
}

UpdateInfo readUpdateInfo(const fs::path& infoFile)
{
    // A file that cannot be loaded counts as an empty one; all three texts are then empty and
    // offeredUpdate offers nothing.
    const IniFile ini = IniFile::load(infoFile, IniFile::Values::AsWritten).value_or(IniFile{});
    return {trimmed(ini.value(InfoSection, "newversion", "")), trimmed(ini.value(InfoSection, "localversion", "")),
            trimmed(ini.value(InfoSection, "updateurl", ""))};
}

VersionWords localVersion(const std::string& name, const fs::path& programFolder, const VersionWords& running,
                          const RecordedVersion* recorded, std::size_t recordedCount)
{
    // Only a file beside the program: no folders, no way out of it.
    const fs::path file(name);
    // "a/b" differs from its filename "b" and is refused. "." and ".." equal their own filenames,
    // so they need their own tests.
    const bool plain = !name.empty() && file == file.filename() && name != "." && name != "..";
    std::error_code ec;
    if (!plain || !fs::is_regular_file(programFolder / file, ec))
        return running;
    const auto* end = recorded + recordedCount;
    const auto* row = std::find_if(recorded, end, [&](const RecordedVersion& r) { return name == r.FileName; });
    return row == end ? VersionWords{} : row->Version;
}

std::optional<VersionWords> offeredUpdate(const UpdateInfo& info, const VersionWords& local)
{
    if (info.NewVersion.empty() || info.UpdateURL.empty())
        return std::nullopt;
    const auto offered = parseOfferedVersion(info.NewVersion);
    if (!offered || *offered <= local)
        return std::nullopt;
    return offered;
}

bool addressAllowed(const std::string& url, const std::string& configuredServer)
{
    if (startsWithNoCase(url, "https://"))
        return true;
    // With an https or empty configured server, plain http is refused; other schemes are refused
    // whatever the server is.
    return startsWithNoCase(url, "http://") && startsWithNoCase(configuredServer, "http://");
}

}  // namespace zendrik::update
