#pragma once
// Copying and moving one recorded file without ever replacing another entry and without losing
// the source. The source is acted on through its open folder; the destination is created
// exclusively in its own open folder; a copy is complete, faithful (content, times, mode, owner
// where allowed, extended attributes and ACLs) and on the disk before anyone relies on it; a
// source that changes while it is copied gives no copy; a failed copy leaves nothing behind.

#include <string>
#include <system_error>

#include "results/core/file_check.h"

namespace zendrik::results {

enum class TransferKind { Copy, Move };

struct TransferOutcome {
    std::error_code error;    // ESTALE when the source is no longer the recorded file
    std::string destination;  // where the file landed; empty on failure
};

// Copies or moves the recorded file (its folder open in `source`) into `destinationFolder` (a
// path ending in '/', which must exist) under the first free name for the record's name (see
// FileInVault). A name taken between the choice and the creation is passed over for the next.
// A move renames within a file system; across file systems it copies with the source held
// open, compares the source before and after, and removes the source from its folder only when
// the copy is complete and the source is still the recorded file.
TransferOutcome TransferRecordedFile(TransferKind kind, const FolderFile& source, const FileData& record,
                                     const std::string& destinationFolder);

}  // namespace zendrik::results
