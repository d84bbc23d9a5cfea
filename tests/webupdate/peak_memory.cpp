#include "tests/webupdate/peak_memory.h"

#include <fstream>
#include <string>

namespace zendrik::test {
namespace {

// A "Name:  1234 kB" line of /proc/self/status, in KiB; -1 when it is missing.
long statusKiB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

}  // namespace

PeakMemory::PeakMemory()
{
    // "5" sets the peak back to what is resident now (see proc(5), clear_refs).
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.close();
    if (reset)
        Base_ = statusKiB("VmRSS");
}

long PeakMemory::grownMiB() const
{
    return (statusKiB("VmHWM") - Base_) / 1024;
}

}  // namespace zendrik::test
