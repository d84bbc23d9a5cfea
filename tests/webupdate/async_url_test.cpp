#include "webupdate/async_url.h"
#include "webupdate/bounded_append.h"
#include "webupdate/gzip_decode.h"
#include "tests/webupdate/package_fixture.h"
#include "tests/webupdate/peak_memory.h"
#include "tests/webupdate/test_http_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>

using namespace zendrik::update;
using namespace zendrik::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// What the owner heard, in order.
struct Heard {
    std::vector<std::pair<int, int>> progress;  // position, max
    std::vector<std::pair<std::string, bool>> errors;
    std::vector<bool> done;
    int synchronized = 0;
};

void listen(AsyncUrl& request, Heard& heard, std::function<bool(int, int)> abortWhen = {})
{
    request.SetOnRequestProgress([&heard, abortWhen](AsyncUrl&, int position, bool& abort, int max) {
        heard.progress.emplace_back(position, max);
        if (abortWhen)
            abort = abortWhen(position, max);
    });
    request.SetOnRequestError(
        [&heard](AsyncUrl&, const std::string& m, bool fileError) { heard.errors.emplace_back(m, fileError); });
    request.SetOnRequestDone([&heard](AsyncUrl&, bool ok) { heard.done.push_back(ok); });
    // Stands in for the window side's hand-over to the main thread.
    request.SetSynchronizer([&heard](const std::function<void()>& call) {
        ++heard.synchronized;
        call();
    });
}

Heard fetch(AsyncUrl& request, std::function<bool(int, int)> abortWhen = {})
{
    Heard heard;
    listen(request, heard, std::move(abortWhen));
    request.Start();
    request.WaitFor();
    return heard;
}

class AsyncUrlTest : public testing::Test {
protected:
    std::unique_ptr<AsyncUrl> request(const std::string& path, ContentDestination destination = cdString,
                                      const fs::path& file = {})
    {
        auto r = std::make_unique<AsyncUrl>(-1);
        r->SetURL(Server.url(path));
        r->SetContentDestination(destination);
        r->SetContentFile(file);
        return r;
    }
    TestHttpServer Server;
    TempFolder Dir;
};

TEST_F(AsyncUrlTest, StringBodyWithTheProductsHeaders)
{
    const std::string body = randomBytes(100000);
    Server.set("/info?x=1", {200, body});
    auto r = request("/info?x=1");
    const Heard heard = fetch(*r);
    EXPECT_TRUE(r->Success());
    EXPECT_EQ(r->ResponseText(), body);
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_EQ(heard.done, std::vector<bool>{true});
    ASSERT_FALSE(heard.progress.empty());
    EXPECT_EQ(heard.progress.back(), std::make_pair(100000, 100000));
    EXPECT_EQ(heard.synchronized, static_cast<int>(heard.progress.size()) + 1)
        << "every event goes through the owner's thread";
    const std::string sent = Server.requests().at(0);
    EXPECT_NE(sent.find("GET /info?x=1 HTTP/1.1"), std::string::npos);
    EXPECT_NE(sent.find("User-Agent: Mozilla/4.0 (compatible)"), std::string::npos);
    EXPECT_NE(sent.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(sent.find("Accept-Encoding"), std::string::npos) << "the client must leave gzip bodies to us";
}

TEST_F(AsyncUrlTest, GzipBodyIsDecodedInBothModes)
{
    const std::string body = "[update]\nnewversion=2.0.0.0\n" + std::string(50000, 'z');
    Server.set("/gz", {200, body, true});
    auto text = request("/gz");
    fetch(*text);
    EXPECT_TRUE(text->Success());
    EXPECT_EQ(text->ResponseText(), body);

    const fs::path file = Dir / "info.update";
    auto download = request("/gz", cdFile, file);
    const Heard heard = fetch(*download);
    EXPECT_EQ(heard.done, std::vector<bool>{true});
    EXPECT_EQ(readFile(file), body);
    EXPECT_EQ(listTree(Dir.path()), std::vector<std::string>{"info.update"}) << "no .tmp is left";
}

TEST_F(AsyncUrlTest, GzipBombCanBeAbortedWhileItIsDecoded)
{
    Server.set("/bomb", {200, std::string(64 << 20, '\0'), true});
    for (const auto destination : {cdString, cdFile}) {
        SCOPED_TRACE(destination == cdString ? "string" : "file");
        auto req = request("/bomb", destination, Dir / "zendrik.dat");
        // Once the transfer is complete, further events come from the decoding.
        int atEnd = 0;
        const Heard heard = fetch(*req, [&](int position, int max) { return position == max && ++atEnd == 3; });
        EXPECT_EQ(atEnd, 3);
        EXPECT_EQ(heard.errors, (std::vector<std::pair<std::string, bool>>{{"Request aborted", false}}));
        EXPECT_EQ(heard.done, std::vector<bool>{false});
        for (const auto& [position, max] : heard.progress)
            EXPECT_TRUE(position >= 0 && position <= max);
        req.reset();
        EXPECT_TRUE(listTree(Dir.path()).empty());
    }
}

TEST_F(AsyncUrlTest, BodiesBeyondTheirLimitAreRefusedRawOrInflated)
{
    constexpr uint64_t Limit = 64 * 1024;
    TestResponse announced{200, std::string(1 << 20, 'x')};
    TestResponse unannounced = announced;
    unannounced.SendLength = false;
    // 256 MiB once inflated, a few hundred KiB as sent.
    TestResponse bomb{200, gzippedFill("[update]\nupdateurl=http://", 'a', 256 << 20)};
    bomb.ExtraHeaders = "Content-Encoding: gzip\r\n";
    const std::pair<const char*, const TestResponse*> responses[] = {
        {"announced", &announced}, {"unannounced", &unannounced}, {"inflated", &bomb}};
    for (const auto& [what, response] : responses) {
        for (const auto destination : {cdString, cdFile}) {
            SCOPED_TRACE(std::string(what) + (destination == cdString ? " into memory" : " into a file"));
            Server.set("/x", *response);
            auto req = request("/x", destination, Dir / "info.update");
            req->SetBodyLimit(Limit);
            const PeakMemory memory;
            const auto started = std::chrono::steady_clock::now();
            const Heard heard = fetch(*req);
            EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
            EXPECT_EQ(heard.errors, (std::vector<std::pair<std::string, bool>>{
                                        {"The server's answer is larger than expected", false}}));
            EXPECT_EQ(heard.done, std::vector<bool>{false});
            EXPECT_TRUE(req->ResponseText().empty());
            if (memory.measured()) {
                EXPECT_LT(memory.grownMiB(), 16);
            }
            req.reset();
            EXPECT_TRUE(listTree(Dir.path()).empty());
        }
    }
    Server.set("/x", {200, std::string(Limit, 'x')});
    auto whole = request("/x");
    whole->SetBodyLimit(Limit);
    fetch(*whole);
    EXPECT_EQ(whole->ResponseText().size(), Limit) << "a body of exactly the limit is taken";
}

TEST_F(AsyncUrlTest, DeadlineEndsADripAndGrowsWithTheBodysSize)
{
    TestResponse drip{200, std::string(200, 'x')};
    drip.DripEvery = 800ms;
    // 64 KiB in 1.6 s: longer than the deadline's base, shorter than the time its size allows.
    TestResponse paced{200, randomBytes(64 * 1024)};
    paced.DripEvery = 100ms;
    paced.DripBytes = 4096;
    TestResponse pacedUnannounced = paced;
    pacedUnannounced.SendLength = false;
    struct Case {
        const char* what;
        const TestResponse* response;
        bool succeeds;
    };
    const Case cases[] = {
        {"a byte every 0.8 s", &drip, false},
        {"paced, its size announced", &paced, true},
        {"paced, its size unannounced", &pacedUnannounced, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Server.set("/x", *c.response);
        auto req = request("/x", cdFile, Dir / "zendrik.dat");
        req->SetDeadline(1s);
        const auto started = std::chrono::steady_clock::now();
        const Heard heard = fetch(*req);
        EXPECT_EQ(req->Success(), c.succeeds);
        if (!c.succeeds) {
            EXPECT_EQ(heard.errors,
                      (std::vector<std::pair<std::string, bool>>{{"The server did not answer in time", false}}));
            // The drip alone would take 160 s; the stall time-out never sees it.
            EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
        }
    }
}

TEST(GzipDecode, DecodedSizeIsBoundedAndReported)
{
    const std::string bomb = gzipped(std::string(10 << 20, 'z'));
    constexpr uint64_t Limit = 1 << 20;
    EXPECT_EQ(gunzipString(bomb, 10 << 20, {}), std::string(10 << 20, 'z')) << "exactly the limit is allowed";
    try {
        gunzipString(bomb, Limit, {});
        ADD_FAILURE() << "a body beyond the limit decodes";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Range check error");
    }
    TempFolder dir;
    writeFile(dir / "in", bomb);
    EXPECT_THROW(gunzipFile(dir / "in", dir / "out", Limit, {}), std::runtime_error);
    EXPECT_LE(fs::file_size(dir / "out"), Limit);

    std::vector<uint64_t> heard;
    gunzipString(bomb, UINT32_MAX, [&](uint64_t decoded) { heard.push_back(decoded); });
    ASSERT_EQ(heard.size(), 10u);
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_GE(heard[i], (i + 1) * DecodeProgressStep);
    EXPECT_THROW(gunzipString(bomb, UINT32_MAX, [](uint64_t) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
}

TEST(BoundedAppend, BodyAndItsBufferStayWithinTheLimit)
{
    struct Case {
        size_t piece;
        size_t accepted;  // pieces taken before the first refusal
    };
    for (const Case c : {Case{1, 1000}, Case{7, 142}, Case{300, 3}, Case{1000, 1}, Case{1001, 0}}) {
        SCOPED_TRACE(c.piece);
        std::string body;
        const std::string piece(c.piece, 'x');
        size_t taken = 0;
        while (appendWithin(body, piece.data(), piece.size(), 1000)) {
            ++taken;
            EXPECT_LE(body.capacity(), 1000u);
        }
        EXPECT_EQ(taken, c.accepted);
        EXPECT_EQ(body, std::string(c.piece * c.accepted, 'x')) << "a refused piece leaves the body as it was";
    }
}

TEST_F(AsyncUrlTest, UnknownSizeGivesMaxZero)
{
    TestResponse r{200, randomBytes(300000)};
    r.SendLength = false;
    Server.set("/nolength", r);
    auto req = request("/nolength");
    const Heard heard = fetch(*req);
    EXPECT_TRUE(req->Success());
    ASSERT_FALSE(heard.progress.empty());
    for (const auto& [position, max] : heard.progress)
        EXPECT_EQ(max, 0);
    EXPECT_EQ(heard.progress.back().first, 300000);
}

TEST_F(AsyncUrlTest, EmptyBodyIsASuccess)
{
    Server.set("/empty", {200, ""});
    auto req = request("/empty");
    const Heard heard = fetch(*req);
    EXPECT_TRUE(req->Success());
    EXPECT_EQ(req->ResponseText(), "");
    EXPECT_EQ(heard.done, std::vector<bool>{true});
}

// Requests that fail: one error, reported once, a failed end, and nothing
// left in the target folder but what was there before.
TEST_F(AsyncUrlTest, FailedRequestsReportOneErrorAndLeaveNoFile)
{
    TestResponse notGzip{200, "this is not gzip"};
    notGzip.ExtraHeaders = "Content-Encoding: gzip\r\n";
    TestResponse huge{200, "small"};
    huge.SendLength = false;
    huge.ExtraHeaders = "Content-Length: 5000000000\r\n";
    struct Case {
        const char* what;
        std::optional<TestResponse> response;  // served at /x; none: the server answers 404
        ContentDestination destination;
        const char* file;   // inside the test folder; empty: none given
        std::string error;  // the message, or its start when it ends in "..."
        bool fileError;
        bool requestSent;
    };
    const Case cases[] = {
        {"corrupt gzip", notGzip, cdFile, "x", "gzip: Compressed data is corrupted", false, true},
        {"error status", std::nullopt, cdFile, "zendrik.dat", "HTTP/1.1 404 Not Found", false, true},
        {"size beyond 32 bits", huge, cdString, "", "Range check error", false, true},
        {"file mode without a file", TestResponse{200, "data"}, cdFile, "",
         "ContentDestination is set to cdFile, but no valid ContentFile was entered", false, false},
        {"temporary file cannot be created", TestResponse{200, "data"}, cdFile, "missing-folder/zendrik.dat",
         "Cannot create file \"...", true, false},
        {"rename fails", TestResponse{200, "newversion=2.0.0.0"}, cdFile, "taken",
         "Cannot put the downloaded file in place...", false, true},
    };
    writeFile(Dir / "taken" / "inside", "a folder with content is in the way");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHttpServer server;
        if (c.response)
            server.set("/x", *c.response);
        auto req = std::make_unique<AsyncUrl>(-1);
        req->SetURL(server.url("/x"));
        req->SetContentDestination(c.destination);
        if (*c.file)
            req->SetContentFile(Dir / c.file);
        const Heard heard = fetch(*req);
        EXPECT_FALSE(req->Success());
        EXPECT_EQ(req->FileError(), c.fileError);
        ASSERT_EQ(heard.errors.size(), 1u);
        const std::string& message = heard.errors[0].first;
        if (c.error.ends_with("...")) {
            EXPECT_TRUE(message.starts_with(c.error.substr(0, c.error.size() - 3))) << message;
        } else {
            EXPECT_EQ(message, c.error);
        }
        EXPECT_EQ(heard.errors[0].second, c.fileError);
        EXPECT_EQ(heard.done, std::vector<bool>{false});
        EXPECT_EQ(server.requests().empty(), !c.requestSent);
        if (c.destination == cdFile && !*c.file) {
            EXPECT_EQ(req->Destination(), cdString);
        }
        req.reset();
        EXPECT_EQ(listTree(Dir.path()), (std::vector<std::string>{"taken", "taken/inside"}));
    }
}

TEST_F(AsyncUrlTest, AbortThroughProgressEndsTheRequest)
{
    Server.set("/big", {200, randomBytes(4 * 1024 * 1024)});
    auto req = request("/big", cdFile, Dir / "zendrik.dat");
    const Heard heard = fetch(*req, [](int, int) { return true; });
    EXPECT_EQ(heard.progress.size(), 1u);
    EXPECT_EQ(heard.errors, (std::vector<std::pair<std::string, bool>>{{"Request aborted", false}}));
    EXPECT_EQ(heard.done, std::vector<bool>{false});
    req.reset();
    EXPECT_TRUE(listTree(Dir.path()).empty());
}

TEST_F(AsyncUrlTest, StalledTransferCanStillBeAborted)
{
    TestResponse r{200, randomBytes(100000)};
    r.StallAfter = 1000;
    Server.set("/stall", r);
    auto req = request("/stall", cdFile, Dir / "zendrik.dat");
    // A watchdog so that a broken abort fails the test instead of hanging it.
    std::promise<void> finished;
    std::thread watchdog([&, f = finished.get_future()]() mutable {
        if (f.wait_for(std::chrono::seconds(60)) == std::future_status::timeout)
            req->Terminate();
    });
    // Data events never repeat a position; a repeat is the request's word while it waits.
    int callsAtStall = 0;
    bool abortedByOwner = false;
    const Heard heard = fetch(
        *req, [&](int position, int) { return abortedByOwner = position == 1000 && ++callsAtStall == 2; });
    finished.set_value();
    watchdog.join();
    EXPECT_TRUE(abortedByOwner) << "the owner hears from a stalled transfer";
    EXPECT_EQ(heard.done, std::vector<bool>{false});
}

TEST_F(AsyncUrlTest, StalledTransferFailsByItself)
{
    TestResponse r{200, randomBytes(100000)};
    r.StallAfter = 1000;
    Server.set("/stall", r);
    auto req = request("/stall", cdFile, Dir / "zendrik.dat");
    req->SetStallTimeout(std::chrono::seconds(1));
    std::promise<void> finished;
    std::thread watchdog([&, f = finished.get_future()]() mutable {
        if (f.wait_for(std::chrono::seconds(60)) == std::future_status::timeout)
            req->Terminate();
    });
    const Heard heard = fetch(*req);
    finished.set_value();
    watchdog.join();
    ASSERT_EQ(heard.errors.size(), 1u);
    EXPECT_NE(heard.errors[0].first, "Request aborted") << "the request ended without its owner";
    EXPECT_EQ(heard.done, std::vector<bool>{false});
    EXPECT_FALSE(fs::exists(Dir / "zendrik.dat"));
}

TEST_F(AsyncUrlTest, DestroyingARunningRequestStopsIt)
{
    TestResponse r{200, randomBytes(100000)};
    r.StallAfter = 10;
    Server.set("/stall", r);
    auto req = request("/stall", cdFile, Dir / "zendrik.dat");
    std::promise<void> started;
    bool once = false;
    req->SetOnRequestProgress([&](AsyncUrl&, int, bool&, int) {
        if (!std::exchange(once, true))
            started.set_value();
    });
    req->Start();
    started.get_future().wait();
    req.reset();
    EXPECT_TRUE(listTree(Dir.path()).empty());
}

TEST_F(AsyncUrlTest, FinishedDownloadReplacesAnEarlierFile)
{
    const fs::path file = Dir / "info.update";
    for (const char* version : {"1.0.0.1", "1.0.0.2"}) {
        Server.set("/info", {200, std::string("newversion=") + version});
        auto req = request("/info", cdFile, file);
        fetch(*req);
        EXPECT_TRUE(req->Success());
        EXPECT_EQ(readFile(file), std::string("newversion=") + version);
    }
}

TEST_F(AsyncUrlTest, ProxyGetsTheRequestAndTheCredentials)
{
    // The test server plays the proxy: it sees the full address in the request line.
    Server.set("http://update.invalid/info", {200, "via proxy"});
    auto req = std::make_unique<AsyncUrl>();
    req->SetURL("http://update.invalid/info");
    req->SetProxy({true, "127.0.0.1", "alice", "s3cret-Pass", Server.port()});
    fetch(*req);
    EXPECT_TRUE(req->Success());
    EXPECT_EQ(req->ResponseText(), "via proxy");
    EXPECT_NE(Server.requests().at(0).find("Proxy-Authorization: Basic "), std::string::npos);
}

TEST_F(AsyncUrlTest, ProxyPasswordNeverAppearsInAnError)
{
    // A port nobody listens on.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    for (const char* server : {"127.0.0.1", "http://alice:s3cret-Pass@127.0.0.1"}) {
        auto req = std::make_unique<AsyncUrl>();
        req->SetURL("http://update.invalid/info");
        req->SetProxy({true, server, "alice", "s3cret-Pass", ntohs(addr.sin_port)});
        const Heard heard = fetch(*req);
        ASSERT_EQ(heard.errors.size(), 1u);
        EXPECT_EQ(heard.errors[0].first.find("s3cret-Pass"), std::string::npos) << heard.errors[0].first;
        EXPECT_EQ(req->ErrorMessage().find("s3cret-Pass"), std::string::npos);
    }
}

TEST_F(AsyncUrlTest, SelfFreeingRequestCleansUpAfterItself)
{
    std::promise<bool> done;
    auto* req = new AsyncUrl(-1);
    req->SetFreeOnTerminate(true);
    req->SetURL(Server.url("/nothing"));
    req->SetContentDestination(cdFile);
    req->SetContentFile(Dir / "zendrik.dat");
    req->SetOnRequestDone([&](AsyncUrl&, bool ok) { done.set_value(ok); });
    req->Start();
    EXPECT_FALSE(done.get_future().get());
    // The instance deletes its .tmp as it goes; give it a generous while.
    for (int i = 0; i < 600 && !listTree(Dir.path()).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(listTree(Dir.path()).empty());
}

}  // namespace
