#include "tests/webupdate/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace zendrik::test {

std::string gzipped(const std::string& data)
{
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    z_stream s{};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets the single deflate call below finish the stream; total_out then
    // trims the string.
    std::string out(deflateBound(&s, data.size()) + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string gzippedFill(const std::string& prefix, char fill, uint64_t count)
{
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    std::string piece(1 << 20, fill);
    char buffer[1 << 16];
    const auto feed = [&](const char* data, size_t size, int flush) {
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.avail_in = static_cast<uInt>(size);
        do {
            s.next_out = reinterpret_cast<Bytef*>(buffer);
            s.avail_out = sizeof buffer;
            deflate(&s, flush);
            out.append(buffer, sizeof buffer - s.avail_out);
        } while (s.avail_out == 0);
    };
    feed(prefix.data(), prefix.size(), Z_NO_FLUSH);
    for (uint64_t left = count; left > 0;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
        left -= n;
        feed(piece.data(), n, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&s);
    return out;
}

namespace {

bool sendAll(int fd, const char* data, size_t size)
{
    // send may take only part of the data, so the rest is offered again.
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TestHttpServer::TestHttpServer()
{
    Listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one and getsockname reports it.
    socklen_t len = sizeof addr;
    if (Listen_ < 0 || ::bind(Listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(Listen_, 16) != 0 || ::getsockname(Listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server cannot listen on 127.0.0.1");
    Port_ = ntohs(addr.sin_port);
    Acceptor_ = std::thread(&TestHttpServer::serve, this);
}

TestHttpServer::~TestHttpServer()
{
    Stopping_ = true;
    ::shutdown(Listen_, SHUT_RDWR);
    // The acceptor is joined first because it appends to Workers_; after that the list can be
    // walked without a lock.
    Acceptor_.join();
    for (std::thread& w : Workers_)
        w.join();
    ::close(Listen_);
}

void TestHttpServer::set(const std::string& path, TestResponse response)
{
    std::lock_guard lock(Mutex_);
    Routes_[path] = std::move(response);
}

std::string TestHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Port_) + path;
}

std::vector<std::string> TestHttpServer::requests() const
{
    std::lock_guard lock(Mutex_);
    return Requests_;
}

void TestHttpServer::serve()
{
    while (!Stopping_) {
        pollfd p{Listen_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int client = ::accept4(Listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Workers_.emplace_back([this, client] {
            answer(client);
            ::close(client);
        });
    }
}

void TestHttpServer::answer(int client)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{client, POLLIN, 0};
        if (Stopping_ || ::poll(&p, 1, 100) < 0)
            return;
        if (!(p.revents & POLLIN))
            continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const auto pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    TestResponse r;
    {
        std::lock_guard lock(Mutex_);
        Requests_.push_back(request.substr(0, request.find("\r\n\r\n")));
        const auto it = Routes_.find(path);
        if (it != Routes_.end())
            r = it->second;
        else
            r.Status = 404, r.Body = "not here";
    }
    const std::string body = r.Gzip ? gzipped(r.Body) : r.Body;
    std::string head = "HTTP/1.1 " + std::to_string(r.Status) + (r.Status < 400 ? " OK" : " Not Found") + "\r\n" +
                       "Connection: close\r\n" + r.ExtraHeaders;
    if (r.Gzip)
        head += "Content-Encoding: gzip\r\n";
    if (r.SendLength)
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    head += "\r\n";
    if (!sendAll(client, head.data(), head.size()))
        return;
    if (r.DripEvery.count() > 0) {
        if (drip(client, body, r))
            ++Answered_;
        return;
    }
    const size_t first = r.StallAfter < 0 ? body.size() : std::min(body.size(), static_cast<size_t>(r.StallAfter));
    if (!sendAll(client, body.data(), first))
        return;
    if (r.StallAfter < 0) {
        ++Answered_;
        return;
    }
    // Quiet until the client gives up or the server stops.
    while (!Stopping_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}

// False when the client went away or the server stops before the body is out.
bool TestHttpServer::drip(int client, const std::string& body, const TestResponse& r)
{
    char buffer[4096];
    for (size_t sent = 0; sent < body.size();) {
        const auto next = std::chrono::steady_clock::now() + r.DripEvery;
        for (auto now = std::chrono::steady_clock::now(); now < next; now = std::chrono::steady_clock::now()) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
            pollfd p{client, POLLIN, 0};
            if (Stopping_ || (::poll(&p, 1, static_cast<int>(std::min<long>(wait, 100))) > 0 &&
                              ::recv(client, buffer, sizeof buffer, 0) <= 0))
                return false;
        }
        const size_t n = std::min(r.DripBytes, body.size() - sent);
        if (!sendAll(client, body.data() + sent, n))
            return false;
        sent += n;
    }
    return true;
}

}  // namespace zendrik::test
