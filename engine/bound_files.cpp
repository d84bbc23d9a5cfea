#include "engine/bound_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace zendrik {

namespace {

// The mount table writes a blank, tab, line break and backslash in a path as \ooo.
bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

std::string Unescape(std::string_view field)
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

// The n-th field of a line whose fields are separated by single blanks.
std::string_view Field(std::string_view line, int n)
{
    for (; n > 0; --n) {
        const size_t blank = line.find(' ');
        if (blank == line.npos)
            return {};
        line.remove_prefix(blank + 1);
    }
    return line.substr(0, line.find_first_of(" \n"));
}

}  // namespace

std::set<FileId> BoundFiles()
{
    std::set<FileId> bound;
    // Plain C reading: the stream library would pull its locale machinery into every search.
    const std::unique_ptr<FILE, int (*)(FILE*)> table(std::fopen("/proc/self/mountinfo", "re"), &std::fclose);
    if (!table)
        return bound;
    char* text = nullptr;
    size_t capacity = 0;
    for (ssize_t got; (got = getline(&text, &capacity, table.get())) > 0;) {
        // id, parent id, device, root within its file system, mount point, ...
        const std::string_view line(text, size_t(got));
        const std::string_view root = Field(line, 3), mountPoint = Field(line, 4);
        // A whole file system is mounted at its root folder: only a bind mount can be a file.
        if (mountPoint.empty() || root == "/")
            continue;
        struct stat st {};
        if (stat(Unescape(mountPoint).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            bound.insert({st.st_dev, st.st_ino});
    }
    std::free(text);
    return bound;
}

}  // namespace zendrik
