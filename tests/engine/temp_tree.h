#pragma once
// The shared temporary folder, with the byte-string paths and file makers the search tests use.

#include <string>
#include <string_view>

#include "engine/file_data.h"
#include "tests/support/temp_folder.h"

namespace zendrik::test {

class TempTree {
public:
    TempTree() : root_(folder_.path().string() + "/") {}

    // The folder, ending in '/'.
    const std::string& Root() const { return root_; }
    std::string Path(std::string_view relative) const { return root_ + std::string(relative); }

    // Writes a file (making its folders), returns its full path.
    std::string Write(std::string_view relative, std::string_view contents) const;
    std::string Folder(std::string_view relative) const;
    // A file of the given size whose bytes come from the seed, with the byte at each listed
    // offset changed by `flip`.
    std::string WritePattern(std::string_view relative, size_t size, unsigned seed, size_t flipAt = size_t(-1)) const;
    // Puts the file on the disk and drops its bytes from memory, as a first search after a
    // restart meets it. False where the system keeps them all the same (tmpfs does).
    bool Evict(std::string_view relative) const;
    // The record a walk makes of the entry as it is now (nothing but its name and folder where
    // there is none).
    FileData Record(std::string_view relative) const;

private:
    TempFolder folder_;
    std::string root_;
};

}  // namespace zendrik::test
