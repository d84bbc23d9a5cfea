#pragma once
// Making a checked file one with a copy that stays, every path kept. Sharing storage asks the
// kernel to let the file use the kept copy's blocks: the kernel compares the bytes itself and
// shares only ranges that are the same, so no content can change, and the file keeps its own
// inode, owner, mode, times and extended attributes. A hard link puts a name of the kept copy in
// the file's place in one atomic step. Both reach the files through their open folders and act
// only while each is the file the search compared.

#include <cstdint>
#include <system_error>

#include "results/core/file_check.h"
#include "results/core/plan_run.h"

namespace zendrik::results {

// Why a file was left as it was.
enum class JoinRefusal : uint8_t {
    None,             // done
    KeptCopyGone,     // the kept copy is no longer where the search found it
    KeptCopyChanged,  // the kept copy is no longer the file the search compared
    Unsupported,      // the file system cannot share storage
    OtherFileSystem,  // the file and its kept copy lie on two file systems, or on two mounts
    ContentsDiffer,   // the kernel found bytes that differ
    LinkLimit,        // the kept copy has as many names as its file system allows
    Failed,           // the system's reason: ESTALE when the file is no longer the recorded one
};

struct JoinOutcome {
    JoinRefusal refusal = JoinRefusal::None;
    std::error_code error;  // with Failed
    bool freedOld = false;  // a hard link: the file's own storage had no other name and is free now
};

// Shares the kept copy's blocks with the file over its whole length, in the largest ranges the
// file system takes. A file whose every block already is the kept copy's is done at once.
JoinOutcome ShareKeptCopyStorage(const FolderFile& file, const FileData& record, const KeptCopy& kept);

// Links the kept copy under a free temporary name in the file's folder, checks both files once
// more, then swaps the link into the file's name in one step and lets the old entry go; either
// found changed after the swap is swapped back. The path then has the kept copy's owner, mode
// and times; the kept copy's record takes the change time the links gave it.
JoinOutcome LinkToKeptCopy(const FolderFile& file, const FileData& record, const KeptCopy& kept);

}  // namespace zendrik::results
