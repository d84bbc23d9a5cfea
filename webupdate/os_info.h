#pragma once
// A short description of the system for the mail script: which system, its
// version, whether the machine is 64-bit and whether the user administers it.

#include <string>
#include <string_view>

namespace zendrik::update {

enum OSProduct {
    osUnknown,
    osWin95,
    osWin98,
    osWinMe,
    osWinNT4,
    osWin2000,
    osWinXP,
    osWinServer2003,
    osWinVista,
    osWin7
};

// The facts the description is made of.
struct OSFacts {
    OSProduct Product = osUnknown;
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BuildNumber = 0;
    int ServicePackMajor = 0;
    int ServicePackMinor = 0;
    bool Is64Bit = false;
    bool IsAdministrator = false;
};

// "osUnknown.x64.6.1.0.0.0.A": product, ".x64" or ".x86", the five numbers, "A" or "S".
std::string describeSystem(const OSFacts& facts);

// Major, minor and build number from a kernel release text ("6.1.0-18-amd64"):
// the leading numbers, 0 where one is missing.
OSFacts kernelVersion(std::string_view release);

class OSInfo {
public:
    // A Linux desktop is none of the listed products.
    static OSProduct Product() { return osUnknown; }
    // The running kernel's version, the machine's word size, and whether the user
    // is root or in an administrators' group (sudo or wheel).
    static OSFacts Facts();
    static std::string Description() { return describeSystem(Facts()); }
};

}  // namespace zendrik::update
