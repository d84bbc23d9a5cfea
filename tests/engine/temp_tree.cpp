/*
 * Makes the files and folders a search test needs under one temporary folder, and the records that
 * describe them. Relative paths are joined to the root, which ends in a slash. Contents can be
 * given outright or grown from a seed, and Evict pushes a written file out of memory so that the
 * next read goes to the disk.
 */
#include "tests/engine/temp_tree.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/file_identity.h"
#include "base/files/unique_fd.h"

namespace zendrik::test {

namespace fs = std::filesystem;

std::string TempTree::Folder(std::string_view relative) const
{
    const std::string path = Path(relative);
    fs::create_directories(path);
    return path.back() == '/' ? path : path + "/";
}

FileData TempTree::Record(std::string_view relative) const
{
    const std::string path = Path(relative);
    // The root's slash guarantees a match: "/tmp/t/a/b" splits into folder "/tmp/t/a/" and name
    // "b".
    const auto slash = path.rfind('/');
    FileData record;
    record.Name = path.substr(slash + 1);
    record.Folder = std::make_shared<const std::string>(path.substr(0, slash + 1));
    struct stat st {};
    // lstat describes a link itself rather than its target.
    if (lstat(path.c_str(), &st) == 0)
        TakeIdentity(record, st);
    return record;
}

std::string TempTree::Write(std::string_view relative, std::string_view contents) const
{
    return folder_.write(fs::path(relative), contents).string();
}

std::string TempTree::WritePattern(std::string_view relative, size_t size, unsigned seed, size_t flipAt) const
{
    std::string bytes(size, '\0');
    // A xorshift state of zero would stay zero, so the + 1 lets seed 0 start from 1.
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

bool TempTree::Evict(std::string_view relative) const
{
    const UniqueFd file(open(Path(relative).c_str(), O_RDONLY | O_CLOEXEC));
    // The advice below does not drop pages still waiting to be written, so they go to the disk
    // first.
    if (file.Get() < 0 || fsync(file.Get()) != 0)
        return false;
    // Whether the first page is in memory, asked without reading: a read that misses starts the
    // fetch.
    const auto firstPageInMemory = [&] {
        void* map = mmap(nullptr, 1, PROT_READ, MAP_SHARED, file.Get(), 0);
        // When the question cannot be asked, the page counts as still in memory, so Evict never
        // reports a drop it could not confirm.
        if (map == MAP_FAILED)
            return true;
        unsigned char resident = 1;
        const bool asked = mincore(map, 1, &resident) == 0;
        munmap(map, 1);
        return !asked || (resident & 1) != 0;
    };
    // Dropping is only a request: a page the system is just then handling stays, so it is asked again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (posix_fadvise(file.Get(), 0, 0, POSIX_FADV_DONTNEED) != 0)
            return false;
        if (!firstPageInMemory())
            return true;
    }
    return false;
}

}  // namespace zendrik::test
