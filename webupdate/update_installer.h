#pragma once
// Installs a downloaded update outside the program's normal run: at start-up,
// before any window exists, or at exit after "Restart Program". Installing
// means checking the publisher's signature, extracting the package over the
// program's files, starting the program again and ending this process.

#include "webupdate/archive_reader.h"
#include "webupdate/update_state.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zendrik::update {

struct UpdateHookSettings {
    std::string PublisherKey;               // hexadecimal; empty means DefaultPublisherKey()
    std::filesystem::path DataFolder;       // empty means ProductDataFolder()
    std::filesystem::path ProgramFile;      // started again after an install; empty means ExeFile()
    MessageProc OnMessage;                  // the extraction's message boxes
    std::function<void()> ProcessMessages;  // lets the message loop run once before an install
    std::function<void()> EndProcess;       // empty: flush and end the process at once
};

class UpdateInstaller {
public:
    explicit UpdateInstaller(UpdateHookSettings settings);

    // Chooses the update folder, deletes what is pending and installs a ready package.
    // Neither hook lets an exception out: the program starts and ends whatever
    // the update folder holds.
    void StartupHook();
    // Deletes what is pending and, after "Restart Program", installs the package.
    void ShutdownHook();
    // For "Restart Program": marks the restart, then closes the main window the
    // ordinary way through CloseMainWindow.
    void RequestRestart(const std::function<void()>& closeMainWindow);
    bool RestartRequested() const { return RestartRequested_; }
    const std::string& PublisherKey() const { return Settings_.PublisherKey; }

    void ProcessPendingDeletes();
    void InstallPendingUpdate();
    bool InstallPackage(const std::filesystem::path& package);

    const std::filesystem::path& UpdateFolder() const { return UpdateFolder_; }
    const UpdateFiles& Files() const { return Files_; }

private:
    void installOrDiscard();

    UpdateHookSettings Settings_;
    std::filesystem::path UpdateFolder_;
    UpdateFiles Files_;
    bool RestartRequested_ = false;
};

// The process's one installer, for the program's start-up and shut-down code.
UpdateInstaller& ProgramInstaller(UpdateHookSettings settings = {});

}  // namespace zendrik::update
