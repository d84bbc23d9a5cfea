/*
 * Holds the names of the language constants with their English texts in one table built at compile
 * time, and hands it out as a read-only span. Each entry is a pair of string views onto literals,
 * so no text is copied or freed. Some texts are format patterns, and the kind and order of their
 * placeholders are a contract with the code that supplies the arguments. The array takes its
 * length from the list, so adding an entry needs no count to be changed.
 */
#include "base/lang/builtin_constants.h"

#include <array>

namespace zendrik::lang {
namespace {

// The names and texts are what callers and language files rely on, spelling included.
constexpr std::array kConstants = std::to_array<BuiltInConstant>({
    {"CONST_AbbortSearch", "Abort current Search"},
    {"CONST_AbbortSearchConfirm", "Do you really wish to cancel the Search?"},
    {"CONST_AccessDenied", "Access Denied."},
    {"CONST_Checked", "checked"},
    {"CONST_Comparison", "Comparing Files..."},
    {"CONST_ConfirmDel", "Are you sure you want to move this file to the Trash?"},
    {"CONST_ConfirmDelPerma", "Are you sure you want to permanently delete this file?"},
    {"CONST_ConfirmDelSelected", "Are you sure you want to move the selected items to the Trash?"},
    {"CONST_ConfirmDelSelectedPerma", "Are you sure you want to permanently delete all of the selected files?"},
    // What a removal question is about: the file's name and size, or the count and the size.
    {"CONST_ConfirmFile", "%s (%s)"},
    {"CONST_ConfirmFiles", "%s files, %s in all."},
    {"CONST_ConfirmHardLink", "Replace %d files (%s) with hard links to their kept copies? The replaced files take the "
                              "kept copy's owner, mode and times."},
    {"CONST_ConfirmShareStorage", "Share the storage of %d files (%s) with their kept copies?"},
    {"CONST_ContentsDiffer", "the system found that its contents differ from the kept copy's"},
    {"CONST_CopyFailed", "Failed to copy file:"},
    {"CONST_Copying_x_of_y_Files", "Copying Files: %d of %d"},
    // First year, last year, maker.
    {"CONST_CopyRight_YearFrom_YearTo_Company", "Copyright \u00A9 %d-%d %s. All rights reserved."},
    {"CONST_DecimalMark", "."},
    {"CONST_Deleted_x_of_y_Files", "Deleted %d out of %d Files"},
    {"CONST_DeleteFailed", "Failed to delete file:"},
    {"CONST_DeleteFile", "Delete File"},
    {"CONST_DeleteSelection", "Delete Multiple Items"},
    {"CONST_DoesNotExist", "File does not exist"},
    {"CONST_ERROR", "An Error Occured"},
    {"CONST_Exit_APP", "Exit %s"},
    {"CONST_FileChangedSinceSearch", "The file has changed since the search and was left alone:"},
    {"CONST_FileDateModified", "Date modified"},
    {"CONST_FileGoneSinceSearch", "The file is no longer where the search found it:"},
    {"CONST_FileName", "File Name"},
    {"CONST_Files", "Files"},
    {"CONST_FileSize", "Size"},
    {"CONST_FileType", "Type"},
    {"CONST_FileWorkWIP", "Files are being removed, copied or moved!"},
    {"CONST_Finished", "Process Finished."},
    {"CONST_Folder", "Directory"},
    {"CONST_Folder_Does_Not_Exist", "Folder does not exist"},
    {"CONST_HardLinked_x_Files", "%d files were replaced with hard links to their kept copies; %s freed."},
    {"CONST_HardLinkFailed", "This file was not replaced with a hard link to its kept copy and was left as it was:"},
    {"CONST_KeptCopyChanged",
     "The copy kept of this group has changed since the search, so no file of the group was touched:"},
    {"CONST_KeptCopyGone", "The copy kept of this group is no longer there, so no file of the group was touched:"},
    {"CONST_KeptCopyInTrash",
     "The only copies kept of this group lie in the Trash, so no file of the group was touched:"},
    {"CONST_Linking_x_of_y_Files", "Linking Files: %d of %d"},
    {"CONST_LinkLimitReached", "the kept copy has as many links as its file system allows"},
    {"CONST_ListViewHeaderText", "%s Files (%s each), total group size: %s"},
    {"CONST_MoveFailed", "Failed to move file:"},
    {"CONST_Moving_x_of_y_Files", "Moving Files: %d of %d"},
    {"CONST_NewVaultDir", "Select a folder as new Backup Directory"},
    {"CONST_NoCopyKept", "Last-file protection is on and no file of this group would stay, so none was touched:"},
    {"CONST_NoCopyToJoin", "Every file of this group is checked, so no copy is kept to join and none was touched:"},
    {"CONST_NoFilesSelected", "No Files selected."},
    {"CONST_NoFolderChosen", "no folder chosen"},
    {"CONST_NONE", "None"},
    {"CONST_NoSharedStorageHere", "its file system cannot share storage"},
    {"CONST_NotFound", "Failed to locate file:"},
    {"CONST_OnOtherFileSystem", "it lies on another file system than its kept copy"},
    {"CONST_OPEN", "Delete"},
    // The file's name.
    {"CONST_OpenWith_Choose", "Choose the application to open \"%s\" with:"},
    {"CONST_PathsNotFound", "These folders were not found and are left out of the search:"},
    {"CONST_PathsProtected", "These folders are protected and are left out of the search:"},
    {"CONST_PAUSE", "Pause"},
    {"CONST_Prepared_x_of_y_Files", "Preparing... %d of %d Files"},
    {"CONST_Preperation", "Indexing Files..."},
    {"CONST_Problem_CompareRun", "Failed to compare files:"},
    {"CONST_Problem_FileChanged", "File changed during the search:"},
    {"CONST_Problem_OpenFile", "Failed to open file:"},
    {"CONST_Problem_OpenFolder", "Failed to open folder:"},
    {"CONST_Problem_ReadFile", "Failed to read file:"},
    {"CONST_Problem_SearchPhase", "The search failed:"},
    {"CONST_Problem_StatEntry", "Failed to examine:"},
    {"CONST_ProblemOccured", "Problem Occured"},
    {"CONST_Processing", "Processing Files..."},
    {"CONST_Process_Paused", "Paused."},
    {"CONST_PROPS", "Properties"},
    {"CONST_ReallyExit", "Do you really wish to cancel the Search and exit the Program?"},
    {"CONST_ReallyExitFileWork", "Do you really wish to stop after the current file and exit the Program?"},
    {"CONST_RESUME", "Resume"},
    {"CONST_ResultTree", "Duplicate files"},
    {"CONST_SameFileAsKeptCopy", "This path leads to a copy that is kept, so it was left alone:"},
    {"CONST_SearchProblem", "Search"},
    {"CONST_SearchStopped", "Search stopped."},
    {"CONST_SearchWIP", "A Search is currently in Progress!"},
    {"CONST_SelectFilesToSearch", "Please select files or folders to begin search."},
    // The size as text, then in bytes.
    {"CONST_ShareFailed",
     "The storage of this file was not shared with its kept copy and the file was left as it was:"},
    {"CONST_Sharing_x_of_y_Files", "Sharing Storage: %d of %d"},
    {"CONST_Size_Bytes", "%s (%s bytes)"},
    {"CONST_SoundFileNotOK", "Please select a valid sound file (*.wav or *.mp3)"},
    // The percentage the bar of a stopped search stood at.
    {"CONST_StoppedAt", "Stopped at %d%%"},
    {"CONST_StorageShared_x_Files", "%d files now share the storage of their kept copies; %s freed."},
    {"CONST_ThousandsMark", ","},
    {"CONST_Trashed_x_of_y_Files", "Moving to Trash: %s of %s"},
    {"CONST_Unchecked", "not checked"},
    // A link to the error log after a search that could not read everything.
    {"CONST_UnreadPlace", "1 place could not be read: show it"},
    {"CONST_UnreadPlaces", "%s places could not be read: show them"},
    {"CONST_UpdatingView", "Updating View"},
    {"CONST_VaultNotSet", "Please specify a valid Vault Directory."},
    {"CONST_Version_x", "Version: %s"},
});

}  // namespace

// Under formatText's rules %s accepts only a text argument and %d only an integer, with no
// conversion between them. "Copying Files: %d of %d" therefore needs two integers and "Moving to
// Trash: %s of %s" two texts, and swapping one kind for the other makes formatting throw. A
// doubled percent sign yields one: "Stopped at %d%%" with 40 gives "Stopped at 40%". A text that
// needs another word order can name its arguments by index from 0: "%1:s (%0:s)" with "a.txt" and
// "2 KB" gives "2 KB (a.txt)".
std::span<const BuiltInConstant> builtInConstants()
{
    // The array converts to a span that points at it and carries its length. It is a constant with
    // static storage, so the span and the views inside it stay valid for the whole run, can be
    // read from several threads at once, and are ready even while other static objects are being
    // set up. Entries come in table order without an index by name, so a lookup has to scan them
    // or build its own map. Nothing here checks for duplicates: a new entry needs a name that is
    // not in the list yet.
    return kConstants;
}

}  // namespace zendrik::lang
