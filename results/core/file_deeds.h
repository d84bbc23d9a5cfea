#pragma once
// What each command does to one file, as the plan's executor calls it: remove it for good, move
// it into the Trash, copy or move it into a folder, or make it one with its kept copy.

#include <string>

#include "results/core/desktop_trash.h"
#include "results/core/freed_space.h"
#include "results/core/plan_run.h"
#include "results/core/safe_transfer.h"

namespace zendrik::results {

FileDeed RemoveDeed();
// The run's trash folders stay open for the whole run.
FileDeed TrashDeed(TrashRun& trash);
// Into `target` (ending in '/'), below it in the source's folder structure with `keepPath`;
// the folders on the way are made where missing.
FileDeed TransferDeed(TransferKind kind, std::string target, bool keepPath);
// Shares the kept copy's storage (FileAct::ShareStorage) or puts a hard link to it in the file's
// place (FileAct::HardLink); what that freed goes into `freed`.
FileDeed JoinDeed(FileAct act, FreedSpace& freed);

}  // namespace zendrik::results
