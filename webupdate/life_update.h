#pragma once
// The update engine without a window: asks the update server for its update
// information, decides whether it offers a newer version, downloads the package
// with its signature and marks it ready for the installation at the next start.
// Its events run through the Synchronizer on the owner's thread; so do all its
// calls, which therefore need no lock.

#include "webupdate/async_url.h"
#include "webupdate/update_info.h"
#include "webupdate/update_state.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zendrik::update {

struct LifeUpdateSettings {
    std::filesystem::path UpdateFolder;   // the installer's folder for package, signature and state
    std::string PublisherKey;             // hexadecimal
    std::string ServerURL;                // the configured update server; its scheme decides whether http is allowed
    std::filesystem::path ProgramFolder;  // where "localversion" is looked for
    VersionWords RunningVersion;
    std::vector<RecordedVersion> RecordedVersions;  // the versions of the files shipped beside the program
    AsyncUrl::Synchronizer Synchronize;
    std::chrono::seconds StallTimeout{60};
    // Every request's deadline; a download's grows with its size (AsyncUrl::SetDeadline).
    std::chrono::milliseconds RequestDeadline{std::chrono::seconds(30)};
};

// How a download ended.
enum class DownloadResult { Ok, Failed, Cancelled, SignatureMissing, SignatureInvalid };

class LifeUpdate {
public:
    using CheckDoneEvent = std::function<void(bool updateAvailable, const std::string& updateURL)>;
    using DownloadDoneEvent = std::function<void(DownloadResult result)>;
    using ProgressEvent = std::function<void(int position, int max)>;
    using ErrorEvent = std::function<void(const std::string& message, bool fileError)>;

    explicit LifeUpdate(LifeUpdateSettings settings);
    // Deletes InfoFile. The owner waits for both idle flags first.
    ~LifeUpdate();
    LifeUpdate(const LifeUpdate&) = delete;
    LifeUpdate& operator=(const LifeUpdate&) = delete;

    // InfoFile := update folder + tick as 8 upper-case hexadecimal digits + "_zendrik.update".
    void PrepareFiles(uint32_t tick);
    void CheckForUpdate(const std::string& url, CheckDoneEvent onCheckDone);
    // The package, then its signature (the package's address + ".sig"); a package
    // whose signature verifies is marked ready.
    void DownloadUpdate(const std::string& url, DownloadDoneEvent onDownloadDone);
    void SetProxy(const ProxyData& proxy) { Proxy_ = proxy; }
    // Deletes the package, its signature and the state file where they exist.
    void DiscardDownload();
    // Ends the running request at once; it then reports its end as usual.
    void Cancel();

    void SetOnProgress(ProgressEvent e) { OnProgress_ = std::move(e); }
    void SetOnError(ErrorEvent e) { OnError_ = std::move(e); }

    bool CheckIdle() const { return CheckIdle_; }
    bool DownloadIdle() const { return DownloadIdle_; }
    const std::filesystem::path& InfoFile() const { return InfoFile_; }
    const UpdateFiles& Files() const { return Files_; }
    const std::string& NewVersion() const { return NewVersion_; }
    const std::string& UpdateURL() const { return UpdateURL_; }
    const VersionWords& NewVersionWords() const { return NewVersionWords_; }

private:
    void startRequest(const std::string& url, const std::filesystem::path& target, uint64_t bodyLimit,
                      std::function<void(bool success)> done);
    void InfoDownloaded(bool success, const CheckDoneEvent& onCheckDone);
    void PackageDownloaded(bool success, const std::string& url, const DownloadDoneEvent& onDownloadDone);
    void SignatureDownloaded(bool success, const DownloadDoneEvent& onDownloadDone);
    void reportError(const std::string& message, bool fileError);

    LifeUpdateSettings Settings_;
    UpdateFiles Files_;
    ProxyData Proxy_;
    std::filesystem::path InfoFile_;
    std::string NewVersion_;
    std::string UpdateURL_;
    VersionWords NewVersionWords_;
    bool CheckIdle_ = true;
    bool DownloadIdle_ = true;
    bool CancelRequested_ = false;
    AsyncUrl* Running_ = nullptr;  // frees itself; cleared in its done event
    ProgressEvent OnProgress_;
    ErrorEvent OnError_;
};

}  // namespace zendrik::update
