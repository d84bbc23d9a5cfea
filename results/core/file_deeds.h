#pragma once
// What each command does to one file, as the plan's executor calls it: remove it for good, move
// it into the Trash, or copy or move it into a folder.

#include <string>

#include "desktop_trash.h"
#include "plan_run.h"
#include "safe_transfer.h"

namespace zendrik::results {

FileDeed RemoveDeed();
// The run's trash folders stay open for the whole run.
FileDeed TrashDeed(TTrashRun& trash);
// Into `target` (ending in '/'), below it in the source's folder structure with `keepPath`;
// the folders on the way are made where missing.
FileDeed TransferDeed(TransferKind kind, std::string target, bool keepPath);

}  // namespace zendrik::results
