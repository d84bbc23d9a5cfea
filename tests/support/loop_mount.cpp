/*
 * Builds a file system in steps that each need the one before: sparse image, mkfs, loop device,
 * mount. Attach stops at the first of them that fails and leaves the reason in refusal_, with
 * mounted_ still false. The device descriptor in loop_ stays open as long as the mount is held.
 * The destructor goes backwards, unmounting before it detaches; the image and the folder are left
 * for the owner of the surrounding folder.
 */
#include "tests/support/loop_mount.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/loop.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zendrik::test {

namespace {

// How often a loop device taken by another test between the choice and the attach is passed over.
constexpr int kLoopAttempts = 20;

// Runs the program quietly and waits; an empty text when it succeeded, else what went wrong.
std::string Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    // posix_spawnp gives the error number as its result and not through errno.
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return args[0] + " cannot be started (" + std::strerror(error) + "): is it installed?";
    int status = 0;
    // A signal can break off the wait; without another try the exit status would be lost.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : args[0] + " failed";
}

std::string Refusal(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

}  // namespace

LoopMount::LoopMount(std::filesystem::path folder, const std::string& type, long megabytes) : folder_(std::move(folder))
{
    Attach(type, megabytes);
    // Only a failure after the attach, in readlink or mount, gets here with a device to let go.
    if (!mounted_ && loop_ >= 0) {
        ioctl(loop_, LOOP_CLR_FD, 0);
        close(loop_);
        loop_ = -1;
    }
}

void LoopMount::Attach(const std::string& type, long megabytes)
{
    std::filesystem::create_directories(folder_);
    const std::string image = folder_.native() + ".img";
    {
        const int fd = open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The shift turns MiB into bytes: 300 becomes 314572800.
        if (fd < 0 || ftruncate(fd, off_t(megabytes) << 20) != 0) {
            refusal_ = Refusal("cannot make the image " + image);
            if (fd >= 0)
                close(fd);
            return;
        }
        close(fd);
    }
    const std::vector<std::string> mkfs = type == "ext4" ? std::vector<std::string>{"mkfs.ext4", "-q", "-F", image}
                                                         : std::vector<std::string>{"mkfs." + type, "-q", "-f", image};
    if (refusal_ = Run(mkfs); !refusal_.empty())
        return;

    const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
        refusal_ = Refusal("this machine allows no loop devices (/dev/loop-control)");
        return;
    }
    const int backing = open(image.c_str(), O_RDWR | O_CLOEXEC);
    for (int attempt = 0; attempt < kLoopAttempts && loop_ < 0 && backing >= 0; ++attempt) {
        // The number is free only at this moment. When another process attaches to it first,
        // LOOP_CONFIGURE fails and the next round asks for a new one.
        const int number = ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0)
            break;
        const int device = open(("/dev/loop" + std::to_string(number)).c_str(), O_RDWR | O_CLOEXEC);
        loop_config config{};
        config.fd = uint32_t(backing);
        // The kernel detaches the device by itself once its last user is gone, even if this
        // process is killed.
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (device >= 0 && ioctl(device, LOOP_CONFIGURE, &config) == 0) {
            loop_ = device;
        } else if (device >= 0) {
            close(device);  // taken by another test meanwhile
        }
    }
    if (loop_ < 0)
        refusal_ = Refusal("this machine refuses to attach a loop device");
    if (backing >= 0)
        close(backing);
    close(control);
    if (loop_ < 0)
        return;
    const std::string device = "/proc/self/fd/" + std::to_string(loop_);
    // The zeroed buffer and the spared last byte keep the name terminated, as readlink adds no
    // zero.
    char name[64] = {};
    if (readlink(device.c_str(), name, sizeof name - 1) < 0 ||
        mount(name, folder_.c_str(), type.c_str(), MS_NOSUID | MS_NODEV, nullptr) != 0) {
        refusal_ = Refusal("cannot mount the " + type + " image on " + folder_.string());
        return;
    }
    mounted_ = true;
}

LoopMount::~LoopMount()
{
    // A busy mount refuses the plain unmount; MNT_DETACH takes it out of the tree at once and
    // finishes when the last user leaves.
    if (mounted_ && umount2(folder_.c_str(), 0) != 0)
        umount2(folder_.c_str(), MNT_DETACH);
    if (loop_ >= 0) {
        ioctl(loop_, LOOP_CLR_FD, 0);
        close(loop_);
    }
}

}  // namespace zendrik::test
