#include "webupdate/async_url.h"

#include "webupdate/bounded_append.h"
#include "webupdate/gzip_decode.h"
#include "webupdate/text_util.h"
#include "webupdate/update_texts.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

constexpr const char* UserAgent = "Mozilla/4.0 (compatible)";
constexpr const char* ContentTypeHeader = "Content-Type: application/x-www-form-urlencoded";
// While no data arrives, the owner still hears from the request this often,
// so that a stalled transfer can be aborted.
constexpr auto IdleProgressInterval = std::chrono::seconds(1);
constexpr long MaxRedirects = 5;
// No request may hang for ever: one that cannot connect, or whose transfer
// stays below a byte per second for this long, fails.
constexpr long DefaultConnectTimeoutMs = 30000;
constexpr long LowSpeedLimit = 1;  // bytes per second
// Positions and sizes travel as signed 32-bit numbers: a body, raw or decoded,
// may not grow past this.
constexpr uint64_t RangeLimit = INT32_MAX;
// While the transfer waits, its thread still looks at the deadline this often.
constexpr auto LongestWait = std::chrono::milliseconds(1000);

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string lower(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 may be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

struct AsyncUrl::Transfer {
    AsyncUrl* Owner = nullptr;
    // Declared first, so it goes last: curl cleans up its easy handles before their multi handle.
    std::unique_ptr<CURLM, MultiDeleter> Multi;
    std::unique_ptr<CURL, CurlDeleter> Curl;
    std::unique_ptr<std::FILE, FileCloser> File;
    std::string Body;
    std::string StatusLine;
    long Status = 0;
    std::string ContentEncoding;
    bool WorkBegun = false;
    bool Aborted = false;
    bool TimedOut = false;
    std::optional<UpdateText> Refused;  // why the body was refused
    const std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point LastEvent = Started;

    // A body of this size is refused: beyond the 32-bit range, or beyond what the owner accepts.
    bool refuses(uint64_t size)
    {
        if (size > RangeLimit)
            Refused = UpdateText::RangeError;
        else if (size > Owner->BodyLimit_)
            Refused = UpdateText::AnswerTooLarge;
        return Refused.has_value();
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    static size_t onWrite(char* data, size_t size, size_t count, void* user);
    static int onTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
};

// Headers come line by line, for every response of a redirect chain.
size_t AsyncUrl::Transfer::onHeader(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        t.StatusLine = trimmed(line);
        const auto space = t.StatusLine.find(' ');
        t.Status = space == std::string::npos ? 0 : std::strtol(t.StatusLine.c_str() + space + 1, nullptr, 10);
        t.ContentEncoding.clear();
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        if (lower(trimmed(line.substr(0, colon))) == "content-encoding")
            t.ContentEncoding = lower(trimmed(line.substr(colon + 1)));
    } else if (trimmed(line).empty() && !t.WorkBegun && (t.Status < 100 || t.Status >= 200) &&
               (t.Status < 300 || t.Status >= 400)) {
        // The final response begins: its expected size, 0 when unknown.
        t.WorkBegun = true;
        curl_off_t length = -1;
        curl_easy_getinfo(t.Curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0 && t.refuses(static_cast<uint64_t>(length)))
            return 0;
        t.Owner->Position_ = 0;
        t.Owner->Max_ = length < 0 ? 0 : static_cast<int32_t>(length);
    }
    return size * count;
}

size_t AsyncUrl::Transfer::onWrite(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.Owner->Terminated_)
        return 0;
    // Checked before the body grows, so neither memory nor a position passes the limit.
    if (t.refuses(static_cast<uint64_t>(t.Owner->Position_) + n) ||
        (!t.File && !appendWithin(t.Body, data, n, RangeLimit)))
        return 0;
    if (t.File && std::fwrite(data, 1, n, t.File.get()) != n)
        return 0;
    t.Owner->Position_ += static_cast<int64_t>(n);
    return t.Owner->progress(t) ? n : 0;
}

int AsyncUrl::Transfer::onTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*>(user);
    if (t.Owner->Terminated_)
        return 1;
    if (std::chrono::steady_clock::now() - t.LastEvent < IdleProgressInterval)
        return 0;
    return t.Owner->progress(t) ? 0 : 1;
}

AsyncUrl::AsyncUrl(int timeout)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (timeout != -1)
        ConnectTimeout_ = timeout;
}

void AsyncUrl::Terminate()
{
    Terminated_ = true;
    std::lock_guard lock(ActiveMutex_);
    if (Active_)
        curl_multi_wakeup(Active_->Multi.get());
}

AsyncUrl::~AsyncUrl()
{
    if (Thread_.joinable()) {
        Terminate();
        Thread_.join();
    }
    std::error_code ec;
    if (!ContentFile_.empty()) {
        fs::remove(TempFile(), ec);
        fs::remove(DecodeFile(), ec);
    }
}

fs::path AsyncUrl::TempFile() const
{
    return withSuffix(ContentFile_, ".tmp");
}
fs::path AsyncUrl::DecodeFile() const
{
    return withSuffix(ContentFile_, ".new");
}

void AsyncUrl::Start()
{
    if (FreeOnTerminate_)
        std::thread(&AsyncUrl::Execute, this).detach();  // nothing here may touch it afterwards
    else
        Thread_ = std::thread(&AsyncUrl::Execute, this);
}

void AsyncUrl::WaitFor()
{
    if (Thread_.joinable())
        Thread_.join();
}

void AsyncUrl::raise(const std::function<void()>& call)
{
    // An owner's handler must not take the thread down with it.
    const auto guarded = [&] {
        try {
            call();
        } catch (...) {
        }
    };
    if (Synchronize_)
        Synchronize_(guarded);
    else
        guarded();
}

bool AsyncUrl::progress(Transfer& t)
{
    t.LastEvent = std::chrono::steady_clock::now();
    if (!OnRequestProgress_)
        return true;
    bool abort = false;
    const int position = static_cast<int>(Position_);
    const int max = Max_;
    raise([&] { OnRequestProgress_(*this, position, abort, max); });
    if (abort)
        t.Aborted = true;
    return !abort;
}

bool AsyncUrl::pastDeadline(const Transfer& t) const
{
    const auto expected = static_cast<uint64_t>(std::max<int64_t>(Max_, Position_));
    const auto transferTime = std::chrono::milliseconds(expected * 1000 / MinimumRate);
    return std::chrono::steady_clock::now() > t.Started + Deadline_ + transferTime;
}

// Runs the transfer until it ends, its owner ends it or its deadline passes;
// the transfer's own result, or -1 when it was cut short.
int AsyncUrl::perform(Transfer& t)
{
    CURLM* multi = t.Multi.get();
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            break;
        if (Terminated_)
            return -1;
        if (pastDeadline(t)) {
            t.TimedOut = true;
            return -1;
        }
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(LongestWait.count()), nullptr);
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            return message->data.result;
    }
    return CURLE_FAILED_INIT;
}

std::string AsyncUrl::redacted(std::string message) const
{
    const std::string& secret = Proxy_.ProxyPassword;
    if (secret.empty())
        return message;
    for (auto at = message.find(secret); at != std::string::npos; at = message.find(secret, at + 3))
        message.replace(at, secret.size(), "***");
    return message;
}

void AsyncUrl::Execute()
{
    Success_ = false;
    Transfer transfer;
    transfer.Owner = this;
    try {
        runRequest(transfer);
    } catch (const std::exception& e) {
        Success_ = false;
        // A server's text may be of any length; the owner logs and shows it.
        ErrorMessage_ = shortened(redacted(e.what()));
        raise([&] {
            if (OnRequestError_)
                OnRequestError_(*this, ErrorMessage_, FileError_);
        });
    }
    transfer.File.reset();
    raise([&] {
        if (OnRequestDone_)
            OnRequestDone_(*this, Success_);
    });
    if (FreeOnTerminate_)
        delete this;
}

void AsyncUrl::runRequest(Transfer& t)
{
    if (ContentDestination_ == cdFile && ContentFile_.empty()) {
        ContentDestination_ = cdString;
        throw std::runtime_error(updateText(UpdateText::NoContentFile));
    }
    if (ContentDestination_ == cdFile) {
        t.File.reset(std::fopen(TempFile().c_str(), "wb"));
        if (!t.File) {
            const int error = errno;
            Success_ = false;
            FileError_ = true;
            ErrorMessage_ = updateText(UpdateText::CreateFileFailed) + " \"" + TempFile().string() + "\". " +
                            std::strerror(error);
            raise([&] {
                if (OnRequestError_)
                    OnRequestError_(*this, ErrorMessage_, FileError_);
            });
            return;  // no request is sent
        }
    }

    t.Curl.reset(curl_easy_init());
    if (!t.Curl)
        throw std::runtime_error(curl_easy_strerror(CURLE_FAILED_INIT));
    CURL* c = t.Curl.get();
    std::unique_ptr<curl_slist, SlistDeleter> headers(curl_slist_append(nullptr, ContentTypeHeader));
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, URL_.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, UserAgent);
    // Only the web: an address from a downloaded file must not reach local files.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure address is never redirected to an insecure one.
    const bool secure = lower(URL_.substr(0, 8)) == "https://";
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     ConnectTimeout_ > 0 ? static_cast<long>(ConnectTimeout_) : DefaultConnectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, LowSpeedLimit);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(StallTimeout_.count()));
    if (Proxy_.UseProxy) {
        curl_easy_setopt(c, CURLOPT_PROXY, Proxy_.ProxyServer.c_str());
        if (Proxy_.ProxyPort > 0)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(Proxy_.ProxyPort));
        if (!Proxy_.ProxyUser.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, Proxy_.ProxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, Proxy_.ProxyPassword.c_str());
        }
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, "");  // a direct connection, whatever the environment says
    }
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Transfer::onTick);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    t.Multi.reset(curl_multi_init());
    if (!t.Multi || curl_multi_add_handle(t.Multi.get(), c) != CURLM_OK)
        throw std::runtime_error(curl_easy_strerror(CURLE_FAILED_INIT));
    {
        std::lock_guard lock(ActiveMutex_);
        Active_ = &t;
    }
    const int result = perform(t);
    {
        std::lock_guard lock(ActiveMutex_);
        Active_ = nullptr;
    }
    curl_multi_remove_handle(t.Multi.get(), c);
    if (t.Aborted || Terminated_)
        throw std::runtime_error(updateText(UpdateText::RequestAborted));
    if (t.Refused)
        throw std::runtime_error(updateText(*t.Refused));
    if (t.TimedOut)
        throw std::runtime_error(updateText(UpdateText::RequestTimedOut));
    if (result != CURLE_OK)
        throw std::runtime_error(errorText[0] ? errorText : curl_easy_strerror(static_cast<CURLcode>(result)));
    if (t.Status < 200 || t.Status >= 300)
        throw std::runtime_error(t.StatusLine.empty() ? "HTTP error" : t.StatusLine);

    const bool gzip = t.ContentEncoding == "gzip";
    // Decoding can take long: the owner keeps hearing from the request and may abort it.
    const DecodeProgress decoding = [&](uint64_t) {
        if (pastDeadline(t))
            throw std::runtime_error(updateText(UpdateText::RequestTimedOut));
        if (Terminated_ || !progress(t))
            throw std::runtime_error(updateText(UpdateText::RequestAborted));
    };
    const uint64_t limit = std::min(BodyLimit_, RangeLimit);
    try {
        if (ContentDestination_ == cdString) {
            ResponseText_ = gzip ? gunzipString(t.Body, limit, decoding) : std::move(t.Body);
        } else {
            const bool closed = std::fclose(t.File.release()) == 0;
            if (!closed)
                throw std::runtime_error(updateText(UpdateText::CreateFileFailed) + " \"" + TempFile().string() + "\"");
            // The complete file takes the place of any earlier one in one step.
            std::error_code ec;
            if (gzip) {
                gunzipFile(TempFile(), DecodeFile(), limit, decoding);
                fs::rename(DecodeFile(), ContentFile_, ec);
                if (!ec)
                    fs::remove(TempFile(), ec);
            } else {
                fs::rename(TempFile(), ContentFile_, ec);
            }
            if (ec)
                throw std::runtime_error(updateText(UpdateText::ReplaceFailed) + " (" + ec.message() + ")");
        }
    } catch (const DecodedTooLarge&) {
        t.refuses(limit + 1);
        throw std::runtime_error(updateText(*t.Refused));
    }
    Success_ = true;
}

}  // namespace zendrik::update
