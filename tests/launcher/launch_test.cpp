/*
 * Runs runLauncher inside the test process with replaced actions and checks its output, exit code,
 * attempted starts and pauses together. Each test goes through runWith, which collects these in an
 * Outcome. The program path is real, though: TempAppData creates a file, a folder or nothing
 * there, and that decides whether the launcher reaches the start action. Starting and pausing are
 * merely recorded, so no process runs and no test waits.
 */
#include "launcher/launch.h"
#include "tests/launcher/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace launcher_test {
namespace {

using zendrik::launcher::LaunchActions;
using zendrik::launcher::runLauncher;

// Compared with the whole output, so any extra text before or after this line fails the test as
// well.
const std::string reinstallLine = "Error! Please reinstall Zendrik.\n";

// Runs the launcher's sequence with the given folder and start, recording what it did instead of doing it.
struct Outcome {
    int exitCode = 0;
    std::string output;
    std::vector<std::string> started;
    int pauses = 0;
};

Outcome runWith(std::function<std::string()> folder, std::function<bool(const std::string&)> start)
{
    Outcome run;
    std::ostringstream out;
    // The lambdas hold references to run and start, so actions must not be used after this
    // function returns.
    const LaunchActions actions{
        .appDataFolder = std::move(folder),
        .start =
            [&](const std::string& program) {
                // Recorded before start is called, so an attempt that returns false still counts
                // as a start.
                run.started.push_back(program);
                return start(program);
            },
        .pauseForReader = [&] { ++run.pauses; },
    };
    run.exitCode = runLauncher(actions, out);
    run.output = out.str();
    return run;
}

bool startSucceeds(const std::string&)
{
    return true;
}
bool startFails(const std::string&)
{
    return false;
}

enum class Installed { program, nothing, folderInstead };

TEST(RunLauncher, StartsAnInstalledProgramOrAsksForReinstall)
{
    // A missing program and one that cannot be started give the same line, exit code -1 and one
    // pause; startTried alone tells them apart.
    const struct {
        const char* name;
        Installed installed;
        const char* folderEnd;  // appended to the temporary folder
        bool (*start)(const std::string&);
        std::string output;
        int exitCode;
        bool startTried;
        int pauses;
    } cases[] = {
        {"installed", Installed::program, "", startSucceeds, "", 0, true, 0},
        {"installed, folder with trailing slash", Installed::program, "/", startSucceeds, "", 0, true, 0},
        {"nothing installed", Installed::nothing, "", startSucceeds, reinstallLine, -1, false, 1},
        {"a folder named like the program", Installed::folderInstead, "", startSucceeds, reinstallLine, -1, false, 1},
        {"installed but cannot be started", Installed::program, "", startFails, reinstallLine, -1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempAppData temp;
        if (c.installed == Installed::program)
            temp.installStandIn();
        if (c.installed == Installed::folderInstead)
            temp.putFolderAtProgramPath();

        const Outcome run = runWith([&] { return temp.folder() + c.folderEnd; }, c.start);

        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.pauses, c.pauses);
        // The path is compared as text. In the trailing slash case the folder already ends in "/",
        // so joining it with a second slash would fail here.
        if (c.startTried)
            EXPECT_EQ(run.started, std::vector<std::string>{temp.programPath()});
        else
            EXPECT_TRUE(run.started.empty());
    }
}

TEST(RunLauncher, AnUndeterminableFolderAsksForReinstall)
{
    // The second lambda spells out its return type because a body that just throws would be
    // deduced as void, which does not convert to this function type.
    const std::function<std::string()> folders[] = {
        [] { return std::string(); },
        []() -> std::string { throw std::runtime_error("no folder"); },
    };
    for (const auto& folder : folders) {
        // With a start that would succeed, a launcher that went on without a folder would show up
        // in started.
        const Outcome run = runWith(folder, startSucceeds);
        EXPECT_EQ(run.output, reinstallLine);
        EXPECT_EQ(run.exitCode, -1);
        EXPECT_TRUE(run.started.empty());
        EXPECT_EQ(run.pauses, 1);
    }
}

// Derives from a standard exception so that the test can tell the thrown class from its base:
// naming the base would print std::logic_error.
struct NotReady : std::logic_error {
    using std::logic_error::logic_error;
};

TEST(RunLauncher, AnUnexpectedFailureIsNamedByItsClassAndMessage)
{
    // Unlike the reinstall cases, these end without a pause. A thrown int has no message, so its
    // line stops after the colon and space.
    const struct {
        std::function<bool(const std::string&)> start;
        std::string output;
    } cases[] = {
        {[](const std::string&) -> bool { throw std::runtime_error("disk on fire"); },
         "std::runtime_error: disk on fire\n"},
        {[](const std::string&) -> bool { throw NotReady("still unpacking"); },
         "launcher_test::(anonymous namespace)::NotReady: still unpacking\n"},
        {[](const std::string&) -> bool { throw 7; }, "int: \n"},
    };
    for (const auto& c : cases) {
        TempAppData temp;
        // Without a program at the path the run would end with the reinstall line and never call
        // the throwing start.
        temp.installStandIn();
        const Outcome run = runWith([&] { return temp.folder(); }, c.start);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.exitCode, -1);
        EXPECT_EQ(run.pauses, 0);
    }
}

}  // namespace
}  // namespace launcher_test
