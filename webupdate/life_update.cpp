/*
 * Runs the update check and the download as chains of asynchronous requests, in which each
 * request's done event starts the next step. A check fetches the information file and derives the
 * offer from it. A download clears old files, fetches the package and then its signature, and
 * writes the state file only after the signature has verified. PrepareFiles must run before the
 * first check, because it names the file that the check writes.
 */
#include "webupdate/life_update.h"

#include "webupdate/package_signature.h"
#include "webupdate/text_util.h"
#include "webupdate/update_texts.h"

#include <cstdio>
#include <system_error>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

// A package may be as large as a request can carry.
constexpr uint64_t PackageLimit = INT32_MAX;

}  // namespace

// Files_ is built from Settings_, so Settings_ must stay declared before it in the class.
LifeUpdate::LifeUpdate(LifeUpdateSettings settings)
    : Settings_(std::move(settings)),
      Files_(UpdateFiles::in(Settings_.UpdateFolder))
{
}

LifeUpdate::~LifeUpdate()
{
    // The error code form keeps remove from throwing out of a destructor. InfoFile_ is empty if
    // PrepareFiles was not called.
    std::error_code ec;
    if (!InfoFile_.empty())
        fs::remove(InfoFile_, ec);
}

void LifeUpdate::PrepareFiles(uint32_t tick)
{
    char name[32];
    // Padded to eight digits: tick 0x1A2B gives "00001A2B_zendrik.update", 23 characters and the
    // terminator, which fit the buffer.
    std::snprintf(name, sizeof name, "%08X_zendrik.update", tick);
    InfoFile_ = Settings_.UpdateFolder / name;
    CheckIdle_ = true;
    DownloadIdle_ = true;
}

void LifeUpdate::startRequest(const std::string& url, const fs::path& target, uint64_t bodyLimit,
                              std::function<void(bool success)> done)
{
    // Every request writes to a fresh target: nothing left over counts as its download.
    std::error_code ec;
    fs::remove(target, ec);
    auto* request = new AsyncUrl(-1);
    // The request deletes itself when it ends, so Running_ is a borrowed pointer. The events
    // capture this, so the object must outlive the request.
    request->SetFreeOnTerminate(true);
    request->SetURL(url);
    request->SetContentDestination(cdFile);
    request->SetContentFile(target);
    request->SetProxy(Proxy_);
    request->SetStallTimeout(Settings_.StallTimeout);
    request->SetDeadline(Settings_.RequestDeadline);
    request->SetBodyLimit(bodyLimit);
    request->SetOnRequestProgress([this](AsyncUrl&, int position, bool&, int max) {
        if (OnProgress_)
            OnProgress_(position, max);
    });
    request->SetOnRequestError(
        [this](AsyncUrl&, const std::string& message, bool fileError) { reportError(message, fileError); });
    request->SetOnRequestDone([this, done = std::move(done)](AsyncUrl&, bool success) {
        // Cleared before done runs, because done may start the next request and store its pointer
        // here; clearing afterwards would lose that one and Cancel could not reach it.
        Running_ = nullptr;
        done(success);
    });
    request->SetSynchronizer(Settings_.Synchronize);
    // Stored before Start, so that an early done event clears the pointer instead of being
    // overwritten by it.
    Running_ = request;
    request->Start();
}

void LifeUpdate::reportError(const std::string& message, bool fileError)
{
    if (OnError_)
        OnError_(message, fileError);
}

void LifeUpdate::CheckForUpdate(const std::string& url, CheckDoneEvent onCheckDone)
{
    CancelRequested_ = false;
    CheckIdle_ = false;
    startRequest(url, InfoFile_, UpdateInfoLimit,
                 [this, onCheckDone = std::move(onCheckDone)](bool success) { InfoDownloaded(success, onCheckDone); });
}

// A failed request takes the same path with info left at its defaults, so the caller's event runs
// in either case.
void LifeUpdate::InfoDownloaded(bool success, const CheckDoneEvent& onCheckDone)
{
    CheckIdle_ = true;
    std::error_code ec;
    UpdateInfo info;
    if (success && fs::exists(InfoFile_, ec))
        info = readUpdateInfo(InfoFile_);
    // NewVersion_ changes only when both fields are present, and then even if the version is not
    // offered below.
    if (!info.NewVersion.empty() && !info.UpdateURL.empty())
        NewVersion_ = info.NewVersion;
    const VersionWords local = localVersion(info.LocalVersion, Settings_.ProgramFolder, Settings_.RunningVersion,
                                            Settings_.RecordedVersions.data(), Settings_.RecordedVersions.size());
    auto offered = offeredUpdate(info, local);
    // A refused address withdraws the offer: the error is reported first, then the caller hears
    // that no update is available.
    if (offered && !addressAllowed(info.UpdateURL, Settings_.ServerURL)) {
        reportError(updateText(UpdateText::InsecureAddress) + " " + shortened(info.UpdateURL), false);
        offered.reset();
    }
    // Both fields are rewritten by each check, so no earlier offer lingers, and before the event,
    // whose handler may read them.
    UpdateURL_ = offered ? info.UpdateURL : std::string();
    NewVersionWords_ = offered.value_or(VersionWords{});
    if (onCheckDone)
        onCheckDone(offered.has_value(), UpdateURL_);
}

void LifeUpdate::DownloadUpdate(const std::string& url, DownloadDoneEvent onDownloadDone)
{
    CancelRequested_ = false;
    DownloadIdle_ = false;
    // Removes the state file too, so the ready mark of an earlier package cannot apply to the new
    // one.
    DiscardDownload();
    startRequest(url, Files_.PackageFile, PackageLimit,
                 [this, url, onDownloadDone = std::move(onDownloadDone)](bool success) {
                     PackageDownloaded(success, url, onDownloadDone);
                 });
}

void LifeUpdate::PackageDownloaded(bool success, const std::string& url, const DownloadDoneEvent& onDownloadDone)
{
    std::error_code ec;
    // The cancel flag is tested beside success because Cancel may come after the request has
    // already succeeded. It also takes precedence in the result, so a cancelled request is not
    // reported as failed.
    if (CancelRequested_ || !success || !fs::exists(Files_.PackageFile, ec)) {
        DownloadIdle_ = true;
        if (onDownloadDone)
            onDownloadDone(CancelRequested_ ? DownloadResult::Cancelled : DownloadResult::Failed);
        return;
    }
    // DownloadIdle_ stays false between the two requests, so the owner does not take the package
    // alone for a finished download.
    startRequest(url + SignatureSuffix, Files_.SignatureFile, PackageLimit,
                 [this, onDownloadDone](bool ok) { SignatureDownloaded(ok, onDownloadDone); });
}

void LifeUpdate::SignatureDownloaded(bool success, const DownloadDoneEvent& onDownloadDone)
{
    DownloadIdle_ = true;
    std::error_code ec;
    DownloadResult result = DownloadResult::Ok;
    // The order matters: the state file that marks the package ready is written only when every
    // earlier test has passed. Package and signature stay on disk after a failure here, until they
    // are discarded.
    if (CancelRequested_)
        result = DownloadResult::Cancelled;
    else if (!success || !fs::exists(Files_.SignatureFile, ec))
        result = DownloadResult::SignatureMissing;
    else if (!verifyPackageSignature(Files_.PackageFile, Files_.SignatureFile, Settings_.PublisherKey))
        result = DownloadResult::SignatureInvalid;
    else if (!writeUpdateState(Files_.StateFile, {"1", "0"}))
        result = DownloadResult::Failed;
    if (onDownloadDone)
        onDownloadDone(result);
}

void LifeUpdate::DiscardDownload()
{
    DiscardPackage(Files_);
}

void LifeUpdate::Cancel()
{
    // Without a running request only the flag is set, and the next check or download clears it.
    CancelRequested_ = true;
    if (Running_)
        Running_->Terminate();
}

}  // namespace zendrik::update
