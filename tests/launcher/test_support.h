#pragma once
// Fixtures for the launcher tests: a temporary application-data folder, the stand-in program installed in it,
// environment variables set for one test, and running a program to capture its output and exit status.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace launcher_test {

// What the stand-in records when it was started detached and without arguments.
inline const std::string detachedWithoutArguments = "arguments: 0\n"
                                                    "session leader: yes\n"
                                                    "standard streams: /dev/null /dev/null /dev/null\n"
                                                    "other descriptors: 0\n";

// A fresh, empty folder that plays the machine-wide application-data folder; removed with everything in it.
class TempAppData {
public:
    TempAppData() : folder_(temp_.path().string()) {}

    const std::string& folder() const { return folder_; }
    std::string programPath() const;      // where the installed Zendrik belongs
    void installStandIn() const;          // a copy of the stand-in at programPath()
    void putFolderAtProgramPath() const;  // a folder where the program file belongs
    std::string recordPath() const;       // where the stand-in writes its record
    std::string holdPath() const;         // the file the stand-in may wait for

private:
    zendrik::test::TempFolder temp_;
    std::string folder_;
};

// Owns one file descriptor.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Sets (or, with nullopt, unsets) one environment variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// The contents of path once it exists, or nullopt if it did not appear within the (generous) bound.
std::optional<std::string> waitForFile(const std::string& path, std::chrono::seconds bound = std::chrono::seconds(30));

struct ProcessResult {
    int exitStatus = -1;
    std::string output;  // standard output
};

// Runs program with arguments and the current environment, and waits for it to end.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace launcher_test
