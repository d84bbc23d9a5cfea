#pragma once
// Removing one recorded file for good.

#include <system_error>

#include "results/core/file_check.h"

namespace zendrik {

// Removes the entry from its open folder when it is still the recorded file (looked at right
// before). A read-only file goes like any other: its folder's permissions decide, and nothing
// is changed to make room. ESTALE when the entry is no longer the recorded file.
std::error_code RemoveRecordedFile(const results::FolderFile& file, const FileData& record);

}  // namespace zendrik
