#pragma once
// Which commands of the results window are offered when. A command that acts on the tree
// needs a node in it, one that acts on the selected file needs that file to still exist on
// disk, and nothing at all is offered while the window is locked: a selection, removal,
// copy or move runs, or the window waits for one.

#include "engine/project_state.h"

namespace zendrik::results {

enum class ResultsCommand {
    OpenFile,
    OpenFolder,
    NewSearch,
    AutoSelect,
    UnselectAll,
    UnselectGroup,
    ExpandAll,
    CollapseAll,
    DeleteSelected,
    DeleteChecked,
    DeleteCheckedInGroup,
    CopyToFolder,
    MoveToFolder,
    ProtectLast,
    AutoHide,
    Properties,
    ExportList,
    RunOpenChoice,
    ImagePreview,
    RemovalMode,
    ShareStorage,
    HardLink,
};

struct ResultsSituation {
    bool locked = false;
    bool treeHasNode = false;
    bool existingFileSelected = false;
};

// Locked unless the program is idle and the window has been unlocked.
bool ResultsLocked(ProjectStatus status, bool resultsEnabled);

bool CommandEnabled(ResultsCommand command, const ResultsSituation& situation);

}  // namespace zendrik::results
