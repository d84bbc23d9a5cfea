#pragma once
// The launcher's whole run: find the installed Zendrik, start it, or tell the user to reinstall.

#include <functional>
#include <ostream>
#include <string>

namespace zendrik::launcher {

// What the run does to the outside world, replaceable so that the decisions can be tried without side effects.
struct LaunchActions {
    std::function<std::string()> appDataFolder;     // the machine-wide application-data folder
    std::function<bool(const std::string&)> start;  // starts the program; false when it could not
    std::function<void()> pauseForReader;           // keeps an error line on screen long enough to read
};

// Returns the process exit code: 0 when Zendrik was started, -1 otherwise. Writes at most one line to out.
int runLauncher(const LaunchActions& actions, std::ostream& out);

}  // namespace zendrik::launcher
