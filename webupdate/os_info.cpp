#include "webupdate/os_info.h"

#include <grp.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace zendrik::update {
namespace {

// In the order of OSProduct.
constexpr std::array<std::string_view, 10> ProductNames = {"osUnknown",  "osWin95",   "osWin98", "osWinMe",
                                                           "osWinNT4",   "osWin2000", "osWinXP", "osWinServer2003",
                                                           "osWinVista", "osWin7"};

constexpr std::array<std::string_view, 2> AdministratorGroups = {"sudo", "wheel"};

bool inAdministratorGroup()
{
    // A size of 0 only asks for the number of groups, which sets the size of the list for the
    // second call.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgroups(count, groups.data()) < 0)
        return false;
    // The list from getgroups may lack the effective group, so it is added.
    groups.push_back(::getegid());
    for (const gid_t gid : groups) {
        // The result is null for a group without an entry and may be overwritten by the next
        // getgrgid call, so its name is compared at once.
        const group* g = ::getgrgid(gid);
        for (const std::string_view name : AdministratorGroups) {
            if (g && g->gr_name == name)
                return true;
        }
    }
    return false;
}

}  // namespace

std::string describeSystem(const OSFacts& f)
{
    // A negative value turns into a huge index here, so the one upper bound below catches it too.
    const auto product = static_cast<std::size_t>(f.Product);
    return std::string(product < ProductNames.size() ? ProductNames[product] : ProductNames[osUnknown]) +
           (f.Is64Bit ? ".x64." : ".x86.") + std::to_string(f.MajorVersion) + "." + std::to_string(f.MinorVersion) +
           "." + std::to_string(f.BuildNumber) + "." + std::to_string(f.ServicePackMajor) + "." +
           std::to_string(f.ServicePackMinor) + "." + (f.IsAdministrator ? "A" : "S");
}

// "6.1.0-18-amd64" gives 6, 1 and 0, and the "-" ends the scan; "5.15" gives 5 and 15 and leaves
// the build number 0.
OSFacts kernelVersion(std::string_view release)
{
    OSFacts facts;
    int* const numbers[] = {&facts.MajorVersion, &facts.MinorVersion, &facts.BuildNumber};
    const char* at = release.data();
    const char* const end = release.data() + release.size();
    for (int* number : numbers) {
        const auto [next, ec] = std::from_chars(at, end, *number);
        // Reached when no digit stands here or the number does not fit an int; the numbers already
        // read are kept.
        if (ec != std::errc()) {
            *number = 0;
            break;
        }
        at = next;
        if (at == end || *at != '.')
            break;
        ++at;
    }
    return facts;
}

OSFacts OSInfo::Facts()
{
    OSFacts facts;
    utsname names{};
    if (::uname(&names) == 0) {
        facts = kernelVersion(names.release);
        facts.Is64Bit = std::string_view(names.machine).find("64") != std::string_view::npos;
    }
    facts.Product = Product();
    facts.IsAdministrator = ::geteuid() == 0 || inAdministratorGroup();
    return facts;
}

}  // namespace zendrik::update
