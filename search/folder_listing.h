#pragma once
// The entries of one folder as the folder picker shows them: every entry, hidden ones too,
// folders first, then files, each group by name without regard to case. Names are bytes.

#include <string>
#include <vector>

namespace zendrik::search {

struct FolderEntry {
    std::string name;
    bool folder = false;  // a folder, or a link to one
    bool operator==(const FolderEntry&) const = default;
};

// Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// The path of an entry of a folder: "/" + name for the root, folder + "/" + name otherwise.
std::string ChildPath(const std::string& folder, const std::string& name);

}  // namespace zendrik::search
