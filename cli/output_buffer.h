#pragma once
// Standard output in large writes: the results of a big search are many short lines.

#include <cstdio>
#include <string>
#include <string_view>

namespace zendrik::cli {

class OutputBuffer {
public:
    // Writes to `to` whenever a good amount is held; with nullptr everything is kept (tests).
    explicit OutputBuffer(std::FILE* to = nullptr) : to_(to) {}
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Append(std::string_view bytes)
    {
        held_.append(bytes);
        if (to_ && held_.size() >= kFlushAt)
            Flush();
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }

    // Writes what is held and flushes the stream; false once any write has failed.
    bool Flush();
    // errno of the first failed write, 0 while none failed.
    int Error() const { return error_; }
    const std::string& Held() const { return held_; }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    std::FILE* to_;
    std::string held_;
    int error_ = 0;
};

}  // namespace zendrik::cli
