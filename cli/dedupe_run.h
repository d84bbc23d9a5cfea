#pragma once
// zendrik-cli --dedupe: the search's groups, the kept file of each chosen by the --keep rule,
// every other file made one with it (shared storage or a hard link) by the plan and executor
// the window's commands use, and a line for what was done and for each file left as it was.
// Each group is taken on as soon as the search has confirmed it, by threads of its own, so that
// the system shares the storage of the first groups while the search still reads the others.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/options.h"
#include "cli/output_buffer.h"
#include "engine/duplicate_groups.h"
#include "results/core/freed_space.h"

namespace zendrik::cli {

class DedupeRun {
public:
    // `stopped` is asked before each file.
    DedupeRun(const CliOptions& options, std::function<bool()> stopped);
    ~DedupeRun();
    DedupeRun(const DedupeRun&) = delete;
    DedupeRun& operator=(const DedupeRun&) = delete;

    // The search's callback: copies the group and hands it to the threads.
    void GroupFound(const DuplicateGroup& group);
    // Waits for every group found, then writes what was done, or with --dry-run what would be,
    // in the groups' order. True when a file was, or would be, left as it was.
    bool Finish(OutputBuffer& out);

private:
    struct Group;
    void Work();
    void Handle(Group& group);
    // No more groups come: the threads handle those queued, then end.
    void WaitForTheGroups();

    const CliOptions& options_;
    const std::function<bool()> stopped_;
    const std::string homeTrash_;
    results::FreedSpace freed_;
    std::mutex lock_;  // guards groups_ and closing_
    std::condition_variable found_;
    std::vector<std::unique_ptr<Group>> groups_;
    size_t next_ = 0;  // the first group no thread has taken yet
    bool closing_ = false;
    std::vector<std::jthread> workers_;
};

}  // namespace zendrik::cli
