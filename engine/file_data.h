#pragma once
// One file found by a search, and the header record of a duplicate group.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zendrik {

enum FileKind : int32_t {
    kindIndexed = 0,     // indexed; no identical file found
    kindUnreadable = 1,  // could not be opened or read in full for comparison
    kindDuplicate = 3,   // member of the duplicate group gID
    kindGroupHeader = 4  // header of a group: only Size and gID are set
};

struct FileData {
    int32_t kind = kindIndexed;
    int32_t Age = 0;  // last write, local time, packed as a DOS date/time
    int32_t gID = -1;
    // The file as the search saw it: its device (see PackDevice), inode and status change time.
    // A write, a rename, a new link or a new modification time all move the change time, and no
    // program can set it back, so these with Size tell whether a name still leads to the very
    // file the search compared.
    uint32_t Device = 0;
    std::string Name;  // bytes of the directory entry
    // The folder text, ending in '/', shared by every record of that folder.
    std::shared_ptr<const std::string> Folder;
    int64_t Size = 0;
    uint64_t Inode = 0;
    int64_t ChangedNs = 0;  // status change time, nanoseconds since 1970

    const std::string& Dir() const;
    // From the last '.' of the name to its end, dot included; empty without a dot.
    std::string_view Ext() const;
    std::string FullPath() const { return Dir() + Name; }
};

}  // namespace zendrik
