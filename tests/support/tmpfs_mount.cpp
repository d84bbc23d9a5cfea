/*
 * Mounts a tmpfs of limited size for as long as the object lives, keeping the system's answer when
 * that fails.
 */
#include "tests/support/tmpfs_mount.h"

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace zendrik::test {

TmpfsMount::TmpfsMount(std::filesystem::path folder, long bytes) : folder_(std::move(folder))
{
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_)
        refusal_ = "cannot mount a tmpfs on " + folder_.string() + ": " + std::strerror(errno);
}

TmpfsMount::~TmpfsMount()
{
    // MNT_DETACH also works while files are still open there, so the mount leaves the folder at
    // once.
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace zendrik::test
