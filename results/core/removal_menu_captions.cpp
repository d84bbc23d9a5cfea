/*
 * Joins a mode caption, the folder path in its display form and at most one note into a single
 * menu caption.
 */
#include "results/core/removal_menu_captions.h"

#include "base/text/display_text.h"

namespace zendrik::results {

std::string BackupItemCaption(std::string_view modeCaption, std::string_view folderBytes, bool folderExists,
                              const BackupFolderNotes& notes)
{
    // Without a folder, folderExists is not consulted.
    if (folderBytes.empty())
        return std::string(modeCaption) + " (" + std::string(notes.noneChosen) + ")";
    // The root keeps its one slash.
    if (folderBytes.size() > 1 && folderBytes.back() == '/')
        folderBytes.remove_suffix(1);
    // By now "/data/backup/" has become "/data/backup", while "/" is unchanged.
    std::string caption = std::string(modeCaption) + " '" + DisplayName(folderBytes) + "'";
    if (!folderExists)
        caption += " (" + std::string(notes.missing) + ")";
    return caption;
}

}  // namespace zendrik::results
