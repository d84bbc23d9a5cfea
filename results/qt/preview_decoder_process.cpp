#include "results/qt/preview_decoder_process.h"

#include "base/files/unique_fd.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <filesystem>
#include <string>

namespace zendrik::results {

namespace {

// How soon a decode no longer wanted is ended.
constexpr int kWantedCheckMs = 20;

// Empty when this program's own folder is unknown: never a name the current folder answers for.
std::string decoderPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.is_absolute() ? (self.parent_path() / kDecoderProgram).string() : std::string();
}

// A pipe already holding the request for the file at `path` and `area`, its read end; -1 when
// there is none. A path no longer than the system opens is far less than a pipe holds, so
// writing the request never waits.
UniqueFd requestFor(const QByteArray& path, QSize area)
{
    int ends[2];
    if (path.size() >= PATH_MAX || pipe2(ends, O_CLOEXEC) != 0)
        return UniqueFd();
    UniqueFd readEnd(ends[0]);
    const UniqueFd writeEnd(ends[1]);
    const DecoderRequestHeader header{area.width(), area.height()};
    const QByteArray request = QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + path;
    if (write(writeEnd.Get(), request.constData(), size_t(request.size())) != request.size())
        return UniqueFd();
    return readEnd;
}

// One decoder process, reading the file at `path` for `area`, its bitmap coming out of
// output(). When its holder goes it is killed, if it still runs, and reaped.
class DecoderProcess {
public:
    DecoderProcess(const QByteArray& path, QSize area)
    {
        const UniqueFd request = requestFor(path, area);
        int ends[2];
        if (request.Get() < 0 || pipe2(ends, O_CLOEXEC) != 0)
            return;
        UniqueFd readEnd(ends[0]);
        const UniqueFd writeEnd(ends[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const auto dropActions = qScopeGuard([&] { posix_spawn_file_actions_destroy(&actions); });
        posix_spawn_file_actions_adddup2(&actions, request.Get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        const auto dropAttributes = qScopeGuard([&] { posix_spawnattr_destroy(&attributes); });
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

        std::string program = decoderPath();
        if (program.empty())
            return;
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv, environ) != 0)
            pid_ = -1;
        else
            output_ = std::move(readEnd);
    }
    ~DecoderProcess()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
    }
    DecoderProcess(const DecoderProcess&) = delete;
    DecoderProcess& operator=(const DecoderProcess&) = delete;

    int output() const { return output_.Get(); }

private:
    pid_t pid_ = -1;
    UniqueFd output_;
};

// Reads `size` bytes from `fd` into `to`; false when the process ends first, the picture is no
// longer wanted or the time is up.
bool readWhileWanted(int fd, char* to, size_t size, const QDeadlineTimer& deadline,
                     const std::function<bool()>& stillWanted)
{
    while (size > 0) {
        if (!stillWanted() || deadline.hasExpired())
            return false;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, int(std::min<qint64>(kWantedCheckMs, deadline.remainingTime())));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0)
            continue;
        const ssize_t got = read(fd, to, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        size -= size_t(got);
    }
    return true;
}

}  // namespace

QImage BuildPreviewInDecoderProcess(const QByteArray& path, QSize area, const std::function<bool()>& stillWanted)
{
    const QDeadlineTimer deadline(kDecodeTimeBudget);
    const DecoderProcess decoder(path, area);
    if (decoder.output() < 0)
        return {};
    DecodedBitmapHeader header;
    if (!readWhileWanted(decoder.output(), reinterpret_cast<char*>(&header), sizeof header, deadline, stillWanted))
        return {};
    // Never larger than the area, whatever the process says (a picture is only made smaller).
    if (header.width <= 0 || header.height <= 0 || header.width > std::max(1, area.width()) ||
        header.height > std::max(1, area.height()))
        return {};
    QImage bitmap(header.width, header.height, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull() || !readWhileWanted(decoder.output(), reinterpret_cast<char*>(bitmap.bits()),
                                            size_t(bitmap.sizeInBytes()), deadline, stillWanted))
        return {};
    return bitmap;
}

}  // namespace zendrik::results
