// The backup item of the Delete drop-down names the folder and says when it is missing.

#include "results/core/removal_menu_captions.h"

#include <gtest/gtest.h>

using zendrik::results::BackupItemCaption;

// The closing slash is cut from the folder, except for "/", where nothing would be left to show.
TEST(BackupItemCaption, NamesTheFolderWithoutItsSlashAndNotesAMissingOne)
{
    struct Case {
        const char* folder;
        bool exists;
        const char* caption;
    };
    // An empty folder gets the note that none is chosen, not the one about a missing folder,
    // though it does not exist either. The byte E9 is not valid UTF-8 here and is spelled out as
    // \xE9.
    const Case cases[] = {
        {"/home/ann/Backup/", true, "Backup deleted files to: '/home/ann/Backup'"},
        {"/home/ann/Backup", true, "Backup deleted files to: '/home/ann/Backup'"},
        {"/", true, "Backup deleted files to: '/'"},
        {"/gone/Backup/", false, "Backup deleted files to: '/gone/Backup' (Folder does not exist)"},
        {"/home/caf\xE9/", true, "Backup deleted files to: '/home/caf\\xE9'"},
        {"", false, "Backup deleted files to: (no folder chosen)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupItemCaption("Backup deleted files to:", c.folder, c.exists,
                                    {"Folder does not exist", "no folder chosen"}),
                  c.caption);
}
