// zendrik-launcher: starts the Zendrik installed in the machine-wide application-data folder.
// It reads no arguments and passes none on.

#include "launcher/detached_start.h"
#include "launcher/install_location.h"
#include "launcher/launch.h"

#include <chrono>
#include <iostream>
#include <thread>

int main()
{
    using namespace std::chrono_literals;
    using namespace zendrik::launcher;
    return runLauncher(
        {
            .appDataFolder = commonAppDataFolder,
            .start = startDetached,
            .pauseForReader = [] { std::this_thread::sleep_for(10s); },
        },
        std::cout);
}
