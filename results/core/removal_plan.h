#pragma once
// What a command that takes files away (or copies them) will do, decided before any file is
// touched: one verdict per file of the command's list and the groups it refuses, with why.
// The plan is a value; its tests read it without a file being touched, and one executor
// carries it out.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "results/core/file_check.h"
#include "results/core/result_tree.h"

namespace zendrik::results {

// What a command does with each file it takes. The last two keep every path: the file is made to
// share the storage of a copy that stays (ShareStorage), or its name is made a hard link to one.
enum class FileAct { Remove, Trash, Move, Copy, ShareStorage, HardLink };

// Whether the act makes a file one with a copy that stays rather than taking it away.
constexpr bool JoinsKeptCopy(FileAct act)
{
    return act == FileAct::ShareStorage || act == FileAct::HardLink;
}

enum class KeptCopyFault {
    NoneLeft,    // every file of the group would be taken
    NoneToJoin,  // every file is checked: no copy stays for them to be made one with
    InTrash,     // the only copies that stay lie in a Trash, on their way out
    Gone,        // the copies that stay are no longer on the disk
    Changed,     // the copies that stay differ from what the search compared
};

struct GroupRefusal {
    const GroupNode* group = nullptr;
    KeptCopyFault fault = KeptCopyFault::NoneLeft;
    std::string keptPath;  // the copy that stays (with NoneLeft: the group's last file), for the log
};

enum class Verdict : uint8_t {
    Take,            // acted on, right after a copy that stays was found intact once more
    Leave,           // not checked: stays without a word
    GroupRefused,    // its group keeps no intact copy: stays, the group's row says why
    SameAsKeptCopy,  // the very file of a copy that stays, under another path: stays with a row
};

struct PlannedFile {
    ResultNode* node = nullptr;
    Verdict verdict = Verdict::Leave;
};

struct FilePlan {
    FileAct act = FileAct::Remove;
    std::vector<GroupRefusal> refused;
    std::vector<PlannedFile> files;  // one per file node of the command's list, in its order
    // The copies that stay of each group that gives files away, the one found intact first;
    // none for a group that may go whole and for a copy.
    std::unordered_map<const GroupNode*, std::vector<const ResultNode*>> kept;
};

// How the plan looks at a copy that stays on the disk; tests stand in for the disk.
using FileLook = std::function<FileChange(const FileData&)>;

// The plan of `act` over the checked file nodes of `nodes`. A group that gives files away keeps
// the copies that are not taken, in no Trash; at least one must be on the disk as the search saw
// it, else the group is refused. Without any such copy, a group may go whole only with last-file
// protection off and every one of its files taken, and never for an act that joins a kept copy.
// Each copy that stays is looked at once at most; a copy takes nothing away, so it refuses
// nothing. A file that is a copy that stays under another path is one with it already.
FilePlan PlanFileAct(std::span<ResultNode* const> nodes, FileAct act, bool protectLast, std::string_view homeTrash,
                     const FileLook& look = CheckFileUnchanged);

// "Delete Checked In Selected Group Only": the group's checked files, in order; with last-file
// protection a group whose files are all checked keeps its last one.
PNodeArray CheckedInGroupPlan(const GroupNode& group, bool protectLast);

}  // namespace zendrik::results
