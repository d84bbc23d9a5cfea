#pragma once
// Moving files into the desktop's trash as the freedesktop.org trash layout has it: the file
// goes into the files/ folder of its volume's trash and an info/ entry records where it came
// from, so the file manager can put it back. Paths are used as the bytes they are, so a name
// that is not valid UTF-8 goes to the trash like any other.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "results/core/file_check.h"

namespace zendrik {

// The trash of the user's home volume: $XDG_DATA_HOME/Trash when that variable holds an
// absolute path, else ~/.local/share/Trash, with its links resolved where it exists. Nothing is
// created.
std::string HomeTrashFolder();

// Whether the path lies inside a trash: the home trash, or a volume's .Trash-<uid> or
// .Trash/<uid>. A copy in there is on its way out and never counts as a copy that stays.
bool IsInTrash(std::string_view path, std::string_view homeTrash);

struct TrashOutcome {
    bool trashed = false;
    std::string trashedAs;  // the file's path inside the trash's files/ folder
    std::string failure;    // what went wrong, for the log; empty when trashed
};

// Moves recorded files into the trash of their volume, a run at a time: the home trash (made
// with its files/ and info/ folders where missing) for a file on the home volume, else the
// volume's .Trash/<uid> or .Trash-<uid>. Each trash's folders are opened once, without
// following links; the info entry is written and the file renamed relative to them, and the
// run makes what it wrote durable once, at its end. A file is renamed, never copied, and never
// replaces anything: one on a volume without a usable trash stays where it is and the outcome
// says why.
class TrashRun {
public:
    explicit TrashRun(std::string homeTrash = HomeTrashFolder());
    ~TrashRun();  // flushes
    TrashRun(const TrashRun&) = delete;
    TrashRun& operator=(const TrashRun&) = delete;

    // Trashes the recorded file, its folder open in `file`, when it is still the recorded file
    // right before the rename.
    TrashOutcome Trash(const results::FolderFile& file, const FileData& record);
    // Makes the info entries and renames so far durable: each used trash's folders once.
    void Flush();

private:
    struct TrashFolders;
    TrashFolders& TrashOfVolume(uint32_t device, const std::string& folder);
    TrashFolders& TrashOfMount(const std::string& folder);
    uint32_t HomeDevice();

    std::string homeTrash_;
    std::map<uint64_t, std::unique_ptr<TrashFolders>> byDevice_;  // the trash of each volume met
    // The trash of a mount whose files cannot be renamed into their volume's trash (a second
    // mount of the volume), by the mount's top folder.
    std::map<std::string, std::unique_ptr<TrashFolders>> byMount_;
    std::optional<uint32_t> homeDevice_;
};

}  // namespace zendrik
