#include "bound_files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace zendrik {

namespace {

// The mount table writes a blank, tab, line break and backslash in a path as \ooo.
bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            out += char((field[i + 1] - '0') << 6 | (field[i + 2] - '0') << 3 | (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::set<TFileId> BoundFiles()
{
    std::set<TFileId> bound;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        // id, parent id, device, root within its file system, mount point, ...
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        // A whole file system is mounted at its root folder: only a bind mount can be a file.
        if (root == "/")
            continue;
        struct stat st {};
        if (stat(Unescape(mountPoint).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            bound.insert({st.st_dev, st.st_ino});
    }
    return bound;
}

}  // namespace zendrik
