#pragma once
// The destination folder of an extraction, reached through its own descriptor.
// Below it every part of a path is opened without following links, so a link
// planted in the folder (or one that appears while files are written) cannot
// lead a write outside of it.

#include "base/files/unique_fd.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace zendrik::update {

class TargetFolder {
public:
    // The folder itself may be reached through links (it is the caller's
    // choice); it is created when missing. Throws std::system_error.
    explicit TargetFolder(const std::filesystem::path& root);

    // The folder that holds the last part of Relative ("a/b/c": "a/b"), with
    // missing folders made on the way. Throws std::system_error when a part on
    // the way is a link or no folder, or cannot be made.
    UniqueFd openParent(const std::string& relative) const;
    // True when every part on Relative's way that exists is a real folder.
    bool wayIsClear(const std::string& relative) const;
    // Bytes an unprivileged writer may still put on the folder's file system.
    uint64_t freeSpace() const;

    const std::filesystem::path& root() const { return Root_; }

private:
    // Walks the folder parts of Relative. Without Create, a missing part ends
    // the walk with an empty descriptor and Error ENOENT.
    UniqueFd walk(const std::string& relative, bool create, int& error) const;

    std::filesystem::path Root_;
    UniqueFd Fd_;
};

// The last part of a relative path ("a/b/c": "c").
std::string leafOf(const std::string& relative);

}  // namespace zendrik::update
