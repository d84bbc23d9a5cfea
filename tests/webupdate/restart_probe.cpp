// Stands in for the program that an install starts again: writes its working
// folder and argument count to the file named by ZENDRIK_PROBE_OUT.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char**)
{
    const char* out = std::getenv("ZENDRIK_PROBE_OUT");
    char cwd[4096] = "";
    if (!out || !getcwd(cwd, sizeof cwd))
        return 1;
    std::ofstream(std::string(out) + ".part") << cwd << '\n' << argc << '\n';
    return std::rename((std::string(out) + ".part").c_str(), out) == 0 ? 0 : 1;
}
