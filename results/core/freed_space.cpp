/*
 * Adds up what a run freed from two sources: sizes handed to Add, and the growth in free space on
 * each device given to Watch.
 */
#include "results/core/freed_space.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zendrik::results {

namespace {

// The bytes an unprivileged user may still fill; -1 when the file system cannot tell.
int64_t FreeBytes(int folder)
{
    syncfs(folder);
    struct statvfs st {};
    if (fstatvfs(folder, &st) != 0)
        return -1;
    return int64_t(st.f_bavail) * int64_t(st.f_frsize);
}

}  // namespace

void FreedSpace::Watch(int folder, uint32_t device)
{
    const std::lock_guard hold(lock_);
    if (watched_.contains(device))
        return;
    Watched& watched = watched_[device];
    // An own duplicate, because the caller may close its folder long before Bytes measures again.
    // The lock is held until the baseline is taken, so no other thread returns from Watch without
    // one.
    watched.folder.Reset(fcntl(folder, F_DUPFD_CLOEXEC, 0));
    watched.freeBefore = FreeBytes(watched.folder.Get());
}

void FreedSpace::Add(int64_t bytes)
{
    const std::lock_guard hold(lock_);
    summed_ += bytes;
}

int64_t FreedSpace::Bytes() const
{
    const std::lock_guard hold(lock_);
    int64_t bytes = summed_;
    for (const auto& [device, watched] : watched_) {
        const int64_t now = FreeBytes(watched.folder.Get());
        // A device that could not be measured at either end is left out.
        if (watched.freeBefore >= 0 && now >= 0)
            bytes += now - watched.freeBefore;
    }
    return bytes;
}

}  // namespace zendrik::results
