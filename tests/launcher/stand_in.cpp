// Stands in for the installed Zendrik. Writes to $ZENDRIK_STAND_IN_RECORD how many arguments it got, each of
// them, whether it leads a session of its own, where its standard streams go and how many other descriptors
// it inherited. When $ZENDRIK_STAND_IN_HOLD
// names a file, it first waits (for a minute at most) until that file exists, so a test can show that its
// caller did not wait for it. The record appears in one rename, never half written.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string streamTarget(int descriptor)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    return error ? "closed" : target.string();
}

int inheritedDescriptors()
{
    int count = 0;
    for (int descriptor = STDERR_FILENO + 1; descriptor < 1024; ++descriptor)
        count += fcntl(descriptor, F_GETFD) != -1;
    return count;
}

void waitForHold(const char* hold)
{
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (!std::filesystem::exists(hold) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(20ms);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* record = std::getenv("ZENDRIK_STAND_IN_RECORD");
    if (!record)
        return 1;
    if (const char* hold = std::getenv("ZENDRIK_STAND_IN_HOLD"))
        waitForHold(hold);

    const int descriptors = inheritedDescriptors();  // counted before the record file adds one
    const std::string partial = std::string(record) + ".part";
    {
        std::ofstream out(partial);
        out << "arguments: " << argc - 1 << '\n';
        for (int i = 1; i < argc; ++i)
            out << "argument: " << argv[i] << '\n';
        out << "session leader: " << (getsid(0) == getpid() ? "yes" : "no") << '\n';
        out << "standard streams: " << streamTarget(0) << ' ' << streamTarget(1) << ' ' << streamTarget(2) << '\n';
        out << "other descriptors: " << descriptors << '\n';
    }
    return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
