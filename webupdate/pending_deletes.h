#pragma once
// The list of files that could not be deleted yet (section "FILES" of an INI
// file): replaced program files that were still in use, tried again at every
// start and exit.

#include <filesystem>
#include <string>

namespace zendrik::update {

inline constexpr const char* PendingDeleteSection = "FILES";

// Adds (or replaces) one entry; errors are ignored.
void addPendingDelete(const std::filesystem::path& listFile, const std::string& key, const std::filesystem::path& file);

// Deletes every listed file it can, then rewrites the list with those that
// are left under the keys "0", "1", ... or removes it when none are left.
void ProcessPendingDeletes(const std::filesystem::path& listFile);

}  // namespace zendrik::update
