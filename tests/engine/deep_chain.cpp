/*
 * Builds a chain of nested folders that all bear one name, with files in the deepest, and takes it
 * down again. Both ways go through descriptors, one name at a time, so no system call is given the
 * full path, which may grow longer than it accepts. Removal first opens the chain downwards,
 * holding a descriptor for each level, and then deletes from the bottom up.
 */
#include "tests/engine/deep_chain.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "base/files/unique_fd.h"

namespace zendrik::test {

namespace {

int OpenFolderAt(int at, const std::string& name)
{
    return openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Removes the files directly inside a folder.
void RemoveFilesIn(int folder)
{
    // closedir also closes the descriptor handed to fdopendir, so a duplicate is used and folder
    // stays open for unlinkat.
    const int listing = dup(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(listing), &closedir);
    if (!dir) {
        close(listing);
        return;
    }
    // The names are gathered first, since removing entries while readdir is under way can upset
    // the listing.
    std::vector<std::string> names;
    while (const dirent* d = readdir(dir.get()))
        if (d->d_type != DT_DIR)
            names.emplace_back(d->d_name);
    for (const auto& n : names)
        unlinkat(folder, n.c_str(), 0);
}

}  // namespace

DeepChain::DeepChain(const std::string& root, const std::string& name, int levels,
                     const std::map<std::string, std::string>& files)
    : root_(root),
      name_(name),
      levels_(levels),
      bottom_(root)
{
    UniqueFd at(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < levels; ++i) {
        if (mkdirat(at.Get(), name.c_str(), 0755) != 0)
            throw std::runtime_error("mkdirat failed");
        // The next folder is opened through the current descriptor before Reset replaces it.
        at.Reset(OpenFolderAt(at.Get(), name));
        if (at.Get() < 0)
            throw std::runtime_error("openat failed");
        bottom_ += name + '/';
    }
    for (const auto& [file, contents] : files) {
        const UniqueFd out(openat(at.Get(), file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.Get() < 0 || write(out.Get(), contents.data(), contents.size()) != ssize_t(contents.size()))
            throw std::runtime_error("cannot write " + file);
    }
}

DeepChain::~DeepChain()
{
    std::vector<UniqueFd> chain;
    chain.emplace_back(open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < levels_ && chain.back().Get() >= 0; ++i)
        chain.emplace_back(OpenFolderAt(chain.back().Get(), name_));
    if (chain.back().Get() < 0)
        chain.pop_back();
    // A folder can be removed only when empty, so the deepest goes first; stopping above index 0
    // leaves the root in place.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        RemoveFilesIn(chain[i].Get());
        chain[i].Reset();
        unlinkat(chain[i - 1].Get(), name_.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace zendrik::test
