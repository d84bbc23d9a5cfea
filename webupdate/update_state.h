#pragma once
// The files of the update folder and the state of a downloaded package.

#include <filesystem>
#include <string>

namespace zendrik::update {

struct UpdateFiles {
    std::filesystem::path PackageFile;        // "zendrik.dat", the downloaded package
    std::filesystem::path SignatureFile;      // the package's signature beside it
    std::filesystem::path StateFile;          // "nfo_zendrik.update", section "update": ready, installed
    std::filesystem::path PendingDeleteFile;  // "001_zendrik.update", section "FILES"

    static UpdateFiles in(const std::filesystem::path& updateFolder);
};

// "1" / "0" as written; "na" for a missing value or file.
struct UpdateState {
    std::string Ready = "na";
    std::string Installed = "na";
};

UpdateState readUpdateState(const std::filesystem::path& stateFile);
bool writeUpdateState(const std::filesystem::path& stateFile, const UpdateState& state);

// Deletes the package with its signature and state file, where they exist:
// after a failed or cancelled download and for a package that is refused.
void DiscardPackage(const UpdateFiles& files);

}  // namespace zendrik::update
