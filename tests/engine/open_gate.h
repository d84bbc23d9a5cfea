#pragma once
// Every open of a file in the watched folders is held until the test has seen it: the test may
// act on the file first (remove it while it is being opened), and learns the most descriptors
// another process held at once. Built on the system's permission events for opens, which only
// root may ask for; where they are refused, Watching() is false and Refusal() says why.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/files/unique_fd.h"

namespace zendrik::test {

class OpenGate {
public:
    // Called with the path of each file being opened, before its open goes on, on the gate's own
    // thread.
    using BeforeOpen = std::function<void(const std::string& path)>;

    explicit OpenGate(const std::vector<std::string>& folders, BeforeOpen beforeOpen = {});
    ~OpenGate() = default;
    OpenGate(const OpenGate&) = delete;
    OpenGate& operator=(const OpenGate&) = delete;

    bool Watching() const { return refusal_.empty(); }
    const std::string& Refusal() const { return refusal_; }
    // The most descriptors a process other than this one held as one of its opens waited here,
    // the one being opened included.
    size_t MostHeldElsewhere() const { return mostHeld_; }

private:
    void Serve(const std::stop_token& stop);

    UniqueFd events_;
    BeforeOpen beforeOpen_;
    std::string refusal_;
    std::atomic<size_t> mostHeld_{0};
    std::jthread server_;  // last: it stops before the rest goes
};

}  // namespace zendrik::test
