#pragma once
// One HTTP GET on a thread of its own; the body goes to a file or a string.
// A body, raw or gzip-decoded, may not pass its limit (at most the signed 32-bit
// range); while a gzip body is decoded, progress events keep coming with the
// transfer's last position, so that the owner can still abort. Every request
// has a deadline, so that no server can keep it, or its owner, waiting.
// The owner learns the outcome through three events, which run through the
// Synchronizer: the window side runs them on its main thread while the request
// waits; without one they run in place on the request's thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zendrik::update {

enum ContentDestination { cdFile = 0, cdString = 1 };

// Kept in memory only.
struct ProxyData {
    bool UseProxy = false;
    std::string ProxyServer;
    std::string ProxyUser;
    std::string ProxyPassword;
    int ProxyPort = 0;
};

class AsyncUrl {
public:
    using ProgressEvent = std::function<void(AsyncUrl& sender, int position, bool& abort, int max)>;
    using ErrorEvent = std::function<void(AsyncUrl& sender, const std::string& message, bool fileError)>;
    using DoneEvent = std::function<void(AsyncUrl& sender, bool success)>;
    using Synchronizer = std::function<void(const std::function<void()>& call)>;

    // Created suspended; Timeout -1 keeps the default connect time-out (30 s).
    explicit AsyncUrl(int timeout = -1);
    // An instance the owner holds stops a running transfer and waits for it (so
    // it must not be destroyed on the thread its Synchronizer blocks on while the
    // request runs; window code lets requests free themselves). Deletes a
    // left-over temporary file.
    ~AsyncUrl();
    AsyncUrl(const AsyncUrl&) = delete;
    AsyncUrl& operator=(const AsyncUrl&) = delete;

    // Set up before Start, on the owner's thread.
    void SetURL(std::string url) { URL_ = std::move(url); }
    void SetContentDestination(ContentDestination d) { ContentDestination_ = d; }
    void SetContentFile(std::filesystem::path file) { ContentFile_ = std::move(file); }
    void SetProxy(const ProxyData& proxy) { Proxy_ = proxy; }
    void SetOnRequestProgress(ProgressEvent e) { OnRequestProgress_ = std::move(e); }
    void SetOnRequestError(ErrorEvent e) { OnRequestError_ = std::move(e); }
    void SetOnRequestDone(DoneEvent e) { OnRequestDone_ = std::move(e); }
    void SetSynchronizer(Synchronizer s) { Synchronize_ = std::move(s); }
    // A transfer that stays below a byte per second this long fails.
    void SetStallTimeout(std::chrono::seconds t) { StallTimeout_ = t; }
    // The body, raw and gzip-decoded, may not pass this many bytes; a longer one
    // fails the request before it is kept. Beyond the 32-bit range is a range error.
    void SetBodyLimit(uint64_t bytes) { BodyLimit_ = bytes; }
    // The whole request, decoding included, fails once it runs longer than Base
    // plus the time its body takes at MinimumRate, counted from the size the
    // server announced or, when more has come, from what has come.
    void SetDeadline(std::chrono::milliseconds base) { Deadline_ = base; }
    static constexpr uint64_t MinimumRate = 4096;  // bytes per second
    // The instance deletes itself after OnRequestDone has returned; the owner must
    // then not touch it any more (it must have been created with new).
    void SetFreeOnTerminate(bool value) { FreeOnTerminate_ = value; }

    void Start();
    // For an instance the owner holds: waits until OnRequestDone has returned.
    void WaitFor();
    // Ends a running transfer from any thread at once; it then fails like an aborted one.
    void Terminate();

    const std::string& URL() const { return URL_; }
    ContentDestination Destination() const { return ContentDestination_; }
    const std::filesystem::path& ContentFile() const { return ContentFile_; }
    int ConnectTimeout() const { return ConnectTimeout_; }
    const std::string& ResponseText() const { return ResponseText_; }
    const std::string& ErrorMessage() const { return ErrorMessage_; }
    bool Success() const { return Success_; }
    bool FileError() const { return FileError_; }

    // The file that receives the body until it is complete, and the one a
    // gzip-encoded body is decoded into before it takes ContentFile's place.
    std::filesystem::path TempFile() const;
    std::filesystem::path DecodeFile() const;

private:
    struct Transfer;
    void Execute();
    void runRequest(Transfer& transfer);
    void raise(const std::function<void()>& call);
    bool progress(Transfer& transfer);
    int perform(Transfer& transfer);
    bool pastDeadline(const Transfer& transfer) const;
    std::string redacted(std::string message) const;

    std::string URL_;
    ContentDestination ContentDestination_ = cdString;
    std::filesystem::path ContentFile_;
    ProxyData Proxy_;
    int ConnectTimeout_ = 0;
    std::string ResponseText_;
    std::string ErrorMessage_;
    bool Success_ = false;
    bool FileError_ = false;
    int64_t Position_ = 0;
    int32_t Max_ = 0;
    ProgressEvent OnRequestProgress_;
    ErrorEvent OnRequestError_;
    DoneEvent OnRequestDone_;
    Synchronizer Synchronize_;
    std::chrono::seconds StallTimeout_{60};
    uint64_t BodyLimit_ = INT32_MAX;
    std::chrono::milliseconds Deadline_{std::chrono::seconds(30)};
    bool FreeOnTerminate_ = false;
    std::atomic<bool> Terminated_{false};
    std::mutex ActiveMutex_;
    Transfer* Active_ = nullptr;  // while the transfer runs, so that Terminate can wake it
    std::thread Thread_;
};

}  // namespace zendrik::update
