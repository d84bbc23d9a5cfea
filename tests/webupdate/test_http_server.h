#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the tests: one request per connection,
// answers from a table of paths, with or without gzip and length, and can stall
// or drip.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zendrik::test {

struct TestResponse {
    TestResponse(int status = 200, std::string body = {}, bool gzip = false)
        : Status(status),
          Body(std::move(body)),
          Gzip(gzip)
    {
    }
    int Status;
    std::string Body;
    bool Gzip;                 // send the body gzip-encoded
    bool SendLength = true;    // without it the body ends with the connection
    long StallAfter = -1;      // bytes of the body sent before the server goes quiet
    std::string ExtraHeaders;  // complete lines, each ending in \r\n
    // When set, the body goes out DripBytes at a time, each piece after this pause.
    std::chrono::milliseconds DripEvery{0};
    size_t DripBytes = 1;
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void set(const std::string& path, TestResponse response);
    std::string url(const std::string& path) const;
    int port() const { return Port_; }
    // The request lines and headers of every request so far.
    std::vector<std::string> requests() const;
    // How many answers went out whole.
    int answered() const { return Answered_; }

private:
    void serve();
    void answer(int client);
    bool drip(int client, const std::string& body, const TestResponse& r);

    int Listen_ = -1;
    int Port_ = 0;
    std::atomic<bool> Stopping_{false};
    std::atomic<int> Answered_{0};
    mutable std::mutex Mutex_;
    std::map<std::string, TestResponse> Routes_;
    std::vector<std::string> Requests_;
    std::vector<std::thread> Workers_;
    std::thread Acceptor_;
};

std::string gzipped(const std::string& data);
// The gzip encoding of Prefix and Count copies of Fill, made piece by piece: a
// bomb that inflates far beyond its size, never held whole.
std::string gzippedFill(const std::string& prefix, char fill, uint64_t count);

}  // namespace zendrik::test
