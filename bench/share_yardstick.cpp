// zendrik-share-yardstick LIST [THREADS]: the kernel's own part of freeing the space of copies, as
// a yardstick for the benchmark. LIST holds groups of identical files, one path per line and an
// empty line after each group (what zendrik-cli prints by default); the first file of each group
// shares its storage with each of the others, whole, THREADS groups at a time (default: one per
// processor). No search, no checks: what is left is the time no tool that shares can save.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Descriptor {
    int fd;
    explicit Descriptor(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// Bytes the kernel shared between the group's first file and each other one.
uint64_t ShareGroup(const std::vector<std::string>& group)
{
    const Descriptor source(group.front());
    struct stat st {};
    if (source.fd < 0 || fstat(source.fd, &st) != 0)
        return 0;
    uint64_t shared = 0;
    alignas(file_dedupe_range) std::array<std::byte, sizeof(file_dedupe_range) + sizeof(file_dedupe_range_info)>
        request{};
    auto* range = reinterpret_cast<file_dedupe_range*>(request.data());
    for (size_t i = 1; i < group.size(); ++i) {
        const Descriptor target(group[i]);
        for (uint64_t offset = 0; target.fd >= 0 && offset < uint64_t(st.st_size);) {
            request.fill(std::byte{0});
            range->src_offset = offset;
            range->src_length = uint64_t(st.st_size) - offset;
            range->dest_count = 1;
            range->info[0].dest_fd = target.fd;
            range->info[0].dest_offset = offset;
            if (ioctl(source.fd, FIDEDUPERANGE, range) != 0 || range->info[0].status != FILE_DEDUPE_RANGE_SAME ||
                range->info[0].bytes_deduped == 0)
                break;
            offset += range->info[0].bytes_deduped;
            shared += range->info[0].bytes_deduped;
        }
    }
    return shared;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: zendrik-share-yardstick LIST [THREADS]\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    const unsigned threads = argc == 3 ? unsigned(std::atoi(argv[2])) : std::max(std::thread::hardware_concurrency(), 1U);
    if (!list || threads < 1) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::vector<std::string>> groups(1);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty())
            groups.back().push_back(line);
        else if (!groups.back().empty())
            groups.emplace_back();
    }
    std::erase_if(groups, [](const auto& group) { return group.size() < 2; });

    std::atomic<size_t> next{0};
    std::atomic<uint64_t> shared{0};
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t g; (g = next++) < groups.size();)
                    shared += ShareGroup(groups[g]);
            });
    }
    std::printf("%zu groups, %llu MiB shared\n", groups.size(), static_cast<unsigned long long>(shared >> 20));
    return 0;
}
