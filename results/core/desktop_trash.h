#pragma once
// Moving a file into the desktop's trash as the freedesktop.org trash layout has it: the file
// goes into the files/ folder of its volume's trash and an info/ entry records where it came
// from, so the file manager can put it back. The path is used as the bytes it is, so a name
// that is not valid UTF-8 goes to the trash like any other.

#include <string>

namespace zendrik {

// The trash of the user's home volume: $XDG_DATA_HOME/Trash when that variable holds an
// absolute path, else ~/.local/share/Trash. Nothing is created.
std::string HomeTrashFolder();

struct TrashOutcome {
    bool trashed = false;
    std::string trashedAs;  // the file's path inside the trash's files/ folder
    std::string failure;    // what went wrong, for the log; empty when trashed
};

// Moves the file at `path` into the trash of its volume: `homeTrash` (made with its files/ and
// info/ folders where missing) for a file on the same volume, else the volume's .Trash/<uid>
// or .Trash-<uid>. The file is renamed, never copied, and never replaces anything: a file on
// a volume without a usable trash stays where it is and the outcome says why. Trashed means
// the file has left its place and is in the trash's files/ folder with its info/ entry.
TrashOutcome MoveToTrash(const std::string& path, const std::string& homeTrash);

}  // namespace zendrik
