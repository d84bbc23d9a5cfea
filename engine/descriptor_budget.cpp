#include "descriptor_budget.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

namespace zendrik {

namespace {

constexpr size_t kReserve = 16;      // for whatever else the program opens meanwhile
constexpr size_t kLeastShare = 4;    // two files compared, one folder on the way, one spare
constexpr size_t kUnknownOpen = 64;  // assumed open when they cannot be counted

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

size_t OpenDescriptors()
{
    std::unique_ptr<DIR, DirCloser> dir(opendir("/proc/self/fd"));
    if (!dir)
        return kUnknownOpen;
    size_t count = 0;
    while (const dirent* d = readdir(dir.get()))
        if (d->d_name[0] != '.')
            ++count;
    return count - 1;  // the listing's own descriptor
}

}  // namespace

void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

size_t FreeDescriptors()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    const size_t soft = limit.rlim_cur == RLIM_INFINITY ? size_t(1) << 20 : size_t(limit.rlim_cur);
    const size_t used = OpenDescriptors() + kReserve;
    return soft > used ? soft - used : 0;
}

TDescriptorShare ShareDescriptors(size_t free, size_t wantedThreads)
{
    TDescriptorShare share;
    share.threads = std::clamp<size_t>(free / kLeastShare, 1, std::max<size_t>(wantedThreads, 1));
    share.perThread = std::max(free / share.threads, kLeastShare);
    return share;
}

}  // namespace zendrik
