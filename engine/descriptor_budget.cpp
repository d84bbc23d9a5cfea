#include "engine/descriptor_budget.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "engine/long_path.h"

namespace zendrik {

namespace {

constexpr size_t kReserve = 16;      // for whatever else the program opens meanwhile
constexpr size_t kLeastShare = 4;    // two files compared, one folder on the way, one spare
constexpr size_t kUnknownOpen = 64;  // assumed open when they cannot be counted

// How long an open waits for a descriptor before the file counts as unopenable: 10 s.
constexpr int kPausesInAWait = 1000;

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

bool OutOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

// Those open now; every one the limit allows where not even the listing could be opened.
size_t OpenDescriptors(size_t limit)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir("/proc/self/fd"));
    if (!dir)
        return OutOfDescriptors(errno) ? limit : kUnknownOpen;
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
    const size_t used = OpenDescriptors(soft) + kReserve;
    return soft > used ? soft - used : 0;
}

DescriptorShare ShareDescriptors(size_t free, size_t wantedThreads)
{
    DescriptorShare share;
    share.threads = std::clamp<size_t>(free / kLeastShare, 1, std::max<size_t>(wantedThreads, 1));
    share.perThread = std::max(free / share.threads, kLeastShare);
    return share;
}

DescriptorWait::DescriptorWait(Pause pause) : pause_(std::move(pause)) {}

int DescriptorWait::Open(const std::string& path, int flags)
{
    int fd = OpenLongPath(path, flags);
    for (int pauses = 0; fd < 0 && OutOfDescriptors(errno) && !inVain_; ++pauses) {
        if (pauses == kPausesInAWait) {
            inVain_ = true;
            break;
        }
        pause_();
        fd = OpenLongPath(path, flags);
    }
    return fd;
}

}  // namespace zendrik
