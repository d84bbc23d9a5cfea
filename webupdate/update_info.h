#pragma once
// The update information file the server offers and what it means for this
// program: which version is offered, whether it is newer than ours, and which
// addresses the update may come from. Every value in it is untrusted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zendrik::update {

// major, minor, release, build
struct VersionWords {
    uint16_t Major = 0;
    uint16_t Minor = 0;
    uint16_t Release = 0;
    uint16_t Build = 0;
    auto operator<=>(const VersionWords&) const = default;
};

// "1.2.3 build 4"
std::string versionText(const VersionWords& v);

// Exactly four pieces separated by ".", each a decimal number from 0 to 65535;
// anything else offers nothing.
std::optional<VersionWords> parseOfferedVersion(const std::string& text);

// Far beyond any real update information (three short values): the server's
// answer, raw or inflated, may not be longer.
inline constexpr uint64_t UpdateInfoLimit = 64 * 1024;

// Section "update": "newversion", "localversion", "updateurl", trimmed; absent keys are empty.
struct UpdateInfo {
    std::string NewVersion;
    std::string LocalVersion;
    std::string UpdateURL;
};
UpdateInfo readUpdateInfo(const std::filesystem::path& infoFile);

// The versions the build records for the files it ships beside the program.
struct RecordedVersion {
    const char* FileName;
    VersionWords Version;
};

// The version to compare against: the running program's when "localversion" is
// empty, is not a plain file name, or names no file in the program's folder; the
// recorded version of a file of ours; 0.0.0.0 for any other file (it carries no version).
VersionWords localVersion(const std::string& localVersionName, const std::filesystem::path& programFolder,
                          const VersionWords& running, const RecordedVersion* recorded, std::size_t recordedCount);

// The offered version when it is usable and newer than the local one.
std::optional<VersionWords> offeredUpdate(const UpdateInfo& info, const VersionWords& local);

// An address updates may come from: https, or http when the configured server
// address itself is http (a test or local server).
bool addressAllowed(const std::string& url, const std::string& configuredServer);

}  // namespace zendrik::update
