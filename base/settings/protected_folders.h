#pragma once
// The protected folders: the system's own folders that a search skips unless the user
// unchecks them, and how the user's choice is kept in the store's "ProtectDirs" group.

#include "base/settings/app_folders.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace zendrik::settings {

class SettingsStore;

struct FolderCandidate {
    QByteArray path;
    bool realFolderOnly = false;  // listed only when a folder itself, not a link to one
};

// The candidates in the order of their kinds: system folders, program folders, the user's
// local and roaming application data, the Trash of the home and of every mounted volume, the
// temporary folder, the common application data.
std::vector<FolderCandidate> protectedFolderCandidates(const EnvLookup& env = systemEnv);

// The system's temporary folder with a trailing '/': $TMPDIR, else /tmp; when it neither
// exists nor can be made, /tmp/, then /var/tmp/; empty when none works.
QByteArray temporaryFolder(const EnvLookup& env = systemEnv);

// The candidates that exist, sorted without regard to case, duplicates dropped.
std::vector<QByteArray> collectProtectedFolders(const std::vector<FolderCandidate>& candidates);

struct ProtectedFolder {
    QByteArray path;
    bool checked = true;
};

// The stored set, lower-cased and sorted; nullopt when nothing was ever stored.
std::optional<QStringList> readProtectedFolders(const SettingsStore& store);

// The list as it starts: every folder checked when no set is stored, else only the stored
// ones (matched without regard to case).
std::vector<ProtectedFolder> markProtectedFolders(const std::vector<QByteArray>& folders,
                                                  const std::optional<QStringList>& stored);

struct ProtectionState {
    bool listEnabled = true;  // the check list's enabled state
    bool protect = true;      // "Protect System Folders"
    bool changed = false;     // the user has changed the folders since start
};

// Writes the checked folders to "ProtectDirs" (from scratch once the user changed them)
// and returns the prefixes a search must skip. A disabled list protects nothing and leaves
// the stored set alone.
std::vector<std::string> applyProtectedFolders(const std::vector<ProtectedFolder>& list, const ProtectionState& state,
                                               SettingsStore& store);

}  // namespace zendrik::settings
