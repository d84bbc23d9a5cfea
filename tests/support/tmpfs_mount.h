#pragma once
// A small tmpfs mounted on a new folder inside a test's temporary folder: a second file system
// to move files across, or a full one to fail on. Unmounted when the holder goes, before the
// temporary folder is removed.

#include <filesystem>
#include <string>

namespace zendrik::test {

class TmpfsMount {
public:
    // Mounts a tmpfs of `bytes` on `folder` (made here). When the system refuses, mounted()
    // is false and refusal() says why.
    TmpfsMount(std::filesystem::path folder, long bytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& refusal() const { return refusal_; }
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string refusal_;
};

}  // namespace zendrik::test
