#pragma once
// The caption of the Delete drop-down's backup item: the backup mode's caption and the
// backup folder in single quotes, followed by the missing-folder note in parentheses when
// the folder does not exist.

#include <string>
#include <string_view>

namespace zendrik::results {

// folderBytes is the folder in use, with or without its trailing '/'; a name that is not
// valid UTF-8 is shown with its odd bytes escaped.
std::string BackupItemCaption(std::string_view modeCaption, std::string_view folderBytes, bool folderExists,
                              std::string_view missingNote);

}  // namespace zendrik::results
