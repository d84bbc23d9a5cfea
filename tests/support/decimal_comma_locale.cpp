/*
 * Compiles a German locale, points LOCPATH at it and switches the whole process over, then puts
 * both back on destruction.
 */
#include "tests/support/decimal_comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zendrik::test {
namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

bool compileLocale(const std::filesystem::path& folder)
{
    const std::string target = (folder / kLocale).string();
    // The slash in the target makes localedef write a folder there instead of adding to the
    // system's archive.
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Both strings are copied at once: later setlocale and setenv calls may overwrite what the earlier
// results point to, so previousPath_ serves afterwards just as a mark that LOCPATH was set.
DecimalCommaLocale::DecimalCommaLocale(const std::filesystem::path& folder)
    : previous_(std::setlocale(LC_ALL, nullptr)),
      previousPath_(std::getenv("LOCPATH"))
{
    if (previousPath_)
        previousPathValue_ = previousPath_;
    std::filesystem::create_directories(folder);
    if (!compileLocale(folder))
        return;
    setenv("LOCPATH", folder.c_str(), 1);
    active_ = std::setlocale(LC_ALL, kLocale) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    std::setlocale(LC_ALL, previous_.c_str());
    if (previousPath_)
        setenv("LOCPATH", previousPathValue_.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

}  // namespace zendrik::test
