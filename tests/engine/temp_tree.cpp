#include "temp_tree.h"

#include <filesystem>

namespace zendrik::test {

namespace fs = std::filesystem;

std::string TempTree::Folder(std::string_view relative) const
{
    const std::string path = Path(relative);
    fs::create_directories(path);
    return path.back() == '/' ? path : path + "/";
}

std::string TempTree::Write(std::string_view relative, std::string_view contents) const
{
    return folder_.write(fs::path(relative), contents).string();
}

std::string TempTree::WritePattern(std::string_view relative, size_t size, unsigned seed, size_t flipAt) const
{
    std::string bytes(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = char(x);
    }
    if (flipAt < size)
        bytes[flipAt] = char(bytes[flipAt] ^ 0x5A);
    return Write(relative, bytes);
}

}  // namespace zendrik::test
