#pragma once
// Whether a file on the disk is still the one a search compared. A file is always reached
// through its folder, opened piece by piece from the root without following a link, so that a
// folder swapped for a link after the search leads nowhere instead of somewhere else; the
// entry itself is looked at without following a link either.

#include <string>
#include <system_error>

#include "engine/file_data.h"
#include "base/files/unique_fd.h"

namespace zendrik::results {

enum class FileChange {
    Same,     // device, inode, size and status change time as the search saw them
    Gone,     // nothing there, or nothing that can be examined (the folder included)
    Changed,  // another file, another size, a change since the search, or no longer a file
};

// A recorded file's folder, held open, and what its entry is now.
struct FolderFile {
    UniqueFd folder;   // -1 when the folder could not be reached without following a link
    std::string name;  // the entry's bytes
    FileChange change = FileChange::Gone;
    int error = 0;  // the system's reason when the folder could not be opened
};

// Opens the folder of a path ending in '/' piece by piece, no link followed (openat2 with
// RESOLVE_NO_SYMLINKS where the kernel has it); -1 with errno set otherwise.
UniqueFd OpenFolderNoFollow(const std::string& folder);

// Opens the record's folder and looks at its entry.
FolderFile OpenRecordedFile(const FileData& record);

// Looks at the entry again in its folder, already open: right before the act.
FileChange RecheckInFolder(const FolderFile& file, const FileData& record);

// The same look, as the reason to leave the entry alone: nothing when it is still the recorded
// file, ESTALE when it is another file or has changed, else the system's reason (ENOENT when
// it is gone, the folder's error when the folder could not be opened).
std::error_code RecheckFailure(const FolderFile& file, const FileData& record);

// The record's file, looked at through its folder.
FileChange CheckFileUnchanged(const FileData& record);

}  // namespace zendrik::results
