#pragma once
// A chain of folders whose full path is longer than the system takes in one call, made and
// removed a level at a time through descriptors.

#include <map>
#include <string>

namespace zendrik::test {

class DeepChain {
public:
    // `levels` folders, each named `name`, one inside the other below `root` (which ends in
    // '/'); the files are written into the deepest.
    DeepChain(const std::string& root, const std::string& name, int levels,
              const std::map<std::string, std::string>& files);
    ~DeepChain();
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    // The deepest folder's path, ending in '/'.
    const std::string& Bottom() const { return bottom_; }

private:
    std::string root_, name_;
    int levels_;
    std::string bottom_;
};

}  // namespace zendrik::test
