#pragma once
// A file system of the test's own: an image file in the test's temporary folder, made by the
// file system's mkfs, attached to a free loop device and mounted on a new folder beside it.
// Unmounted and detached when the holder goes, also when the test fails, before the temporary
// folder is removed.

#include <filesystem>
#include <string>

namespace zendrik::test {

class LoopMount {
public:
    // Makes `folder`.img of `megabytes` (sparse), formats it as `type` (xfs, btrfs, ext4) and
    // mounts it on `folder` (made here). When the machine refuses, mounted() is false and
    // refusal() says why.
    LoopMount(std::filesystem::path folder, const std::string& type, long megabytes);
    ~LoopMount();
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& refusal() const { return refusal_; }
    const std::filesystem::path& path() const { return folder_; }

private:
    void Attach(const std::string& type, long megabytes);

    std::filesystem::path folder_;
    int loop_ = -1;  // the loop device, held open until it is detached
    bool mounted_ = false;
    std::string refusal_;
};

}  // namespace zendrik::test
