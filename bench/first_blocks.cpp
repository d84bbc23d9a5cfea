// zendrik-first-blocks FOLDER [THREADS]: the work any exact search of a folder of same-sized
// files must do, done plainly, one call into the system per step, as a yardstick for the
// benchmark: list it, look at every entry, then open each file and read its first 4 KiB,
// THREADS (default 2) at a time. Not recursive.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: zendrik-first-blocks FOLDER [THREADS]\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const int threads = argc == 3 ? std::atoi(argv[2]) : 2;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
    if (!dir || threads < 1) {
        std::perror(folder.c_str());
        return 1;
    }
    std::vector<std::string> files;
    while (const dirent* d = readdir(dir.get())) {
        struct stat st {};
        const std::string path = folder + d->d_name;
        if (fstatat(dirfd(dir.get()), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            files.push_back(path);
    }
    std::atomic<size_t> next{0};
    const auto readFirstBlocks = [&] {
        char block[4096];
        for (size_t i; (i = next++) < files.size();) {
            const int fd = open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && pread(fd, block, sizeof block, 0) < 0)
                std::perror(files[i].c_str());
            if (fd >= 0)
                close(fd);
        }
    };
    std::vector<std::jthread> readers;
    for (int t = 1; t < threads; ++t)
        readers.emplace_back(readFirstBlocks);
    readFirstBlocks();
    return 0;
}
