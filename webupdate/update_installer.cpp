#include "webupdate/update_installer.h"

#include "webupdate/package_signature.h"
#include "webupdate/pending_deletes.h"
#include "webupdate/program_restart.h"
#include "webupdate/update_folder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

// Time for the process that installed the package to finish its exit.
constexpr auto PreviousProcessGrace = std::chrono::milliseconds(500);

}  // namespace

UpdateInstaller::UpdateInstaller(UpdateHookSettings settings) : Settings_(std::move(settings))
{
    if (Settings_.PublisherKey.empty())
        Settings_.PublisherKey = DefaultPublisherKey();
    if (Settings_.DataFolder.empty())
        Settings_.DataFolder = ProductDataFolder();
    if (Settings_.ProgramFile.empty())
        Settings_.ProgramFile = ExeFile();
    if (!Settings_.EndProcess)
        Settings_.EndProcess = [] {
            std::fflush(nullptr);
            std::_Exit(0);
        };
}

void UpdateInstaller::StartupHook()
{
    UpdateFolder_ = ChooseUpdateFolder(Settings_.DataFolder, Settings_.ProgramFile.parent_path());
    Files_ = UpdateFiles::in(UpdateFolder_);
    ProcessPendingDeletes();
    installOrDiscard();
}

void UpdateInstaller::ShutdownHook()
{
    if (UpdateFolder_.empty())
        return;  // the start-up hook never ran
    ProcessPendingDeletes();
    std::error_code ec;
    if (RestartRequested_ && fs::exists(Files_.PackageFile, ec))
        installOrDiscard();
    UpdateFolder_.clear();
    Files_ = {};
}

void UpdateInstaller::RequestRestart(const std::function<void()>& closeMainWindow)
{
    RestartRequested_ = true;
    if (closeMainWindow)
        closeMainWindow();
}

void UpdateInstaller::ProcessPendingDeletes()
{
    try {
        update::ProcessPendingDeletes(Files_.PendingDeleteFile);
    } catch (const std::exception&) {
        // The list stays for the next try; the program starts or ends as usual.
    }
}

void UpdateInstaller::installOrDiscard()
{
    try {
        InstallPendingUpdate();
    } catch (const std::exception&) {
        // The program must start whatever the update folder holds: a package
        // that cannot be read or installed goes like one that fails its check.
        DiscardPackage(Files_);
    }
}

void UpdateInstaller::InstallPendingUpdate()
{
    std::error_code ec;
    if (!fs::exists(Files_.PackageFile, ec))
        return;
    UpdateState state;
    if (fs::exists(Files_.StateFile, ec)) {
        state = readUpdateState(Files_.StateFile);
    } else {
        state = {"1", "0"};  // a package without a state file counts as ready
        writeUpdateState(Files_.StateFile, state);
    }
    if (state.Ready != "1")
        return;
    if (state.Installed == "1") {
        std::this_thread::sleep_for(PreviousProcessGrace);
        DiscardPackage(Files_);
        return;
    }
    if (state.Installed != "0")
        return;

    // Nothing is touched for a package the publisher did not sign.
    if (!verifyPackageSignature(Files_.PackageFile, Files_.SignatureFile, Settings_.PublisherKey)) {
        DiscardPackage(Files_);
        return;
    }
    // Marked first, so that a failure inside the extraction is not tried again.
    writeUpdateState(Files_.StateFile, {"1", "1"});
    if (!InstallPackage(Files_.PackageFile)) {
        // The extraction put every file back: the running program stays the
        // installed one, so there is nothing to restart into.
        DiscardPackage(Files_);
        return;
    }
    writeUpdateState(Files_.StateFile, {"1", "1"});
    StartProgram(Settings_.ProgramFile);
    Settings_.EndProcess();
}

bool UpdateInstaller::InstallPackage(const fs::path& package)
{
    if (Settings_.ProcessMessages)
        Settings_.ProcessMessages();
    std::error_code ec;
    if (!fs::exists(package, ec))
        return false;
    ArchiveReader reader(package, 0);
    reader.SetUnpackPath(package.has_parent_path() ? package.parent_path() : fs::path("."));
    reader.SetPendingDeleteFile(Files_.PendingDeleteFile);
    reader.SetOnMessage(Settings_.OnMessage);
    return reader.Extract();
}

UpdateInstaller& ProgramInstaller(UpdateHookSettings settings)
{
    static UpdateInstaller installer(std::move(settings));
    return installer;
}

}  // namespace zendrik::update
