#pragma once
// The error log's texts for files a command leaves alone for their safety, and for copies and
// moves that failed: what happened, then the full path in quotes, as the screen shows it.

#include <string>
#include <system_error>

#include "results/core/file_check.h"
#include "results/core/kept_copy_join.h"
#include "results/core/removal_plan.h"
#include "results/core/safe_transfer.h"

namespace zendrik::results {

// A file gone or changed since the search (never called with FileChange::Same).
std::string FileChangeText(FileChange change, const std::string& path);
// A group none of whose files was touched.
std::string RefusalText(const GroupRefusal& refusal);
// A path that leads to a copy that stays.
std::string SameFileAsKeptCopyText(const std::string& path);
// A copy or move that failed, with the system's reason.
std::string TransferFailedText(TransferKind kind, const std::string& path, const std::error_code& error);
// A file that sharing storage or a hard link left as it was, with the reason.
std::string JoinFailedText(FileAct act, const std::string& path, const std::string& reason);
// The reason, for a refusal that is no error of the system.
std::string JoinRefusalReason(JoinRefusal refusal);

}  // namespace zendrik::results
