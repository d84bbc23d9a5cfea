#pragma once
// Copying and moving one file by its path bytes without ever replacing another entry and
// without losing the source: the destination is created exclusively, a copy is complete and on
// the disk before anyone relies on it, and a failed copy leaves nothing half-written behind.

#include <functional>
#include <string>
#include <system_error>

namespace zendrik::results {

// Copies content, modification time and permissions (and the owner where allowed) into a new
// file; fails with EEXIST when the destination exists. On success the copy and its folder entry
// have been flushed to the disk.
std::error_code CopyFileExclusive(const std::string& source, const std::string& destination);

// Renames without replacing; across file systems, copies as above and removes the source only
// once the copy is complete. Fails with EEXIST when the destination exists.
std::error_code MoveFileNoReplace(const std::string& source, const std::string& destination);

enum class TransferKind { Copy, Move };

struct TransferOutcome {
    std::error_code error;
    std::string destination;  // where the file landed; empty on failure
};

// Copies or moves `source` to a free name for `wanted` (see FileInVault). A name that someone
// takes between the choice and the creation is passed over for the next free one.
using NameChooser = std::function<std::string(const std::string& wanted)>;
TransferOutcome TransferFile(TransferKind kind, const std::string& source, const std::string& wanted,
                             const NameChooser& chooseName);
TransferOutcome TransferFile(TransferKind kind, const std::string& source, const std::string& wanted);

}  // namespace zendrik::results
