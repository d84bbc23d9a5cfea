#pragma once
// The walk over the chosen folders and files: one record per physical regular file, in the
// order the walk meets them (depth first, each folder in the order the file system lists it).
// A file met again, through a hard link, a bind mount or an overlapping choice, is the same
// file and is not indexed twice. What cannot be listed or examined becomes a problem.

#include <sys/types.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bound_files.h"
#include "engine/file_data.h"
#include "engine/problem_sink.h"
#include "engine/project_state.h"
#include "engine/protected_prefixes.h"
#include "engine/worker_pool.h"

namespace zendrik {

class FolderWalk {
public:
    FolderWalk(OperationState& state, const ProtectedPrefixes& ignore, std::vector<std::unique_ptr<FileData>>& records,
               ProblemSink& problems);

    // Takes the chosen paths in order. A chosen path that is a symbolic link is resolved once;
    // below it no link is followed. A chosen folder that is protected is not walked; a chosen
    // file is not tested against the protected prefixes.
    void Run(const std::vector<std::string>& chosen);

    // True when the walk ended early because a stop was requested.
    bool Stopped() const { return stopped_; }

private:
    struct Entry;
    struct Listing;

    void ScanPath(const std::string& resolvedPath);
    void ScanFolder(const std::string& folder);
    void StatEntries(int folderFd, const std::string& folder, Listing& listing);
    void AddFile(const std::shared_ptr<const std::string>& folder, std::string_view name, const Entry& entry);

    OperationState& state_;
    const ProtectedPrefixes& ignore_;
    std::vector<std::unique_ptr<FileData>>& records_;
    ProblemSink& problems_;
    std::set<FileId> walkedFolders_;
    // Files that can be reached a second time: hard-linked ones, the chosen single files and
    // the files bound over another name.
    std::set<FileId> mayRepeat_;
    std::set<FileId> seenFiles_;
    bool stopped_ = false;
    WorkerPool pool_;
};

}  // namespace zendrik
