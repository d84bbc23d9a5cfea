#include "tests/engine/open_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "tests/engine/child_process.h"

namespace zendrik::test {

namespace {

std::string PathOf(int fd)
{
    char path[PATH_MAX];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

}  // namespace

OpenGate::OpenGate(const std::vector<std::string>& folders, BeforeOpen beforeOpen)
    : events_(fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_LARGEFILE | O_CLOEXEC)),
      beforeOpen_(std::move(beforeOpen))
{
    if (events_.Get() < 0) {
        refusal_ = std::string("no permission events: ") + std::strerror(errno);
        return;
    }
    for (const std::string& folder : folders)
        if (fanotify_mark(events_.Get(), FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD, folder.c_str()) !=
            0) {
            refusal_ = "cannot watch " + folder + ": " + std::strerror(errno);
            return;
        }
    server_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

// Each held open is let go whatever happens here: a test that fails must not leave a process
// waiting for ever.
void OpenGate::Serve(const std::stop_token& stop)
{
    alignas(fanotify_event_metadata) char buffer[4096];
    while (!stop.stop_requested()) {
        pollfd ready{events_.Get(), POLLIN, 0};
        if (poll(&ready, 1, 20) != 1)
            continue;
        const ssize_t got = read(events_.Get(), buffer, sizeof buffer);
        if (got <= 0)
            continue;
        ssize_t left = got;
        for (auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer); FAN_EVENT_OK(event, left);
             event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd < 0)
                continue;
            const UniqueFd file(event->fd);
            // The opener holds the descriptors listed now and the one it waits for. Its other
            // threads may meanwhile give some back, or open what is not watched (a ring, a folder
            // on the way), which later looks count.
            if (event->pid != getpid())
                mostHeld_ = std::max<size_t>(mostHeld_, OpenDescriptors(event->pid) + 1);
            if (beforeOpen_)
                beforeOpen_(PathOf(file.Get()));
            const fanotify_response allow{file.Get(), FAN_ALLOW};
            // Written whole or not at all; where it is not, the open goes on as the gate closes.
            [[maybe_unused]] const ssize_t written = write(events_.Get(), &allow, sizeof allow);
        }
    }
}

}  // namespace zendrik::test
