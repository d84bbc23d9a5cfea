#include "launcher/launch.h"

#include "launcher/install_location.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace zendrik::launcher {
namespace {

constexpr const char* reinstallMessage = "Error! Please reinstall Zendrik.";
constexpr int started = 0;
constexpr int failed = -1;

std::string readableTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? name.get() : type.name();
}

// "class: message" for the exception being handled, whatever its type; call only inside a handler.
std::string currentExceptionText()
{
    const std::string className = readableTypeName(*abi::__cxa_current_exception_type());
    try {
        throw;
    } catch (const std::exception& e) {
        return className + ": " + e.what();
    } catch (...) {
        return className + ": ";
    }
}

std::string appDataFolderOrEmpty(const LaunchActions& actions)
{
    try {
        return actions.appDataFolder();
    } catch (...) {
        return {};  // an undeterminable folder is handled like a missing installation
    }
}

}  // namespace

int runLauncher(const LaunchActions& actions, std::ostream& out)
{
    try {
        const std::string folder = appDataFolderOrEmpty(actions);
        if (!folder.empty()) {
            const std::string program = installedProgramPath(folder);
            if (isExistingFile(program) && actions.start(program))
                return started;
        }
        out << reinstallMessage << std::endl;
        actions.pauseForReader();
        return failed;
    } catch (...) {
        // Whatever went wrong, Zendrik was not started, so the exit code says so.
        out << currentExceptionText() << std::endl;
        return failed;
    }
}

}  // namespace zendrik::launcher
