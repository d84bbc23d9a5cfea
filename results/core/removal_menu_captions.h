#pragma once
// The caption of the Delete drop-down's backup item: the backup mode's caption and the
// backup folder in single quotes, followed by the missing-folder note in parentheses when
// the folder does not exist; before any folder is chosen, the note that none is.

#include <string>
#include <string_view>

namespace zendrik::results {

struct BackupFolderNotes {
    std::string_view missing;
    std::string_view noneChosen;
};

// folderBytes is the folder in use, with or without its trailing '/', empty while none is
// chosen; a name that is not valid UTF-8 is shown with its odd bytes escaped.
std::string BackupItemCaption(std::string_view modeCaption, std::string_view folderBytes, bool folderExists,
                              const BackupFolderNotes& notes);

}  // namespace zendrik::results
