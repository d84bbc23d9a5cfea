#pragma once
// Compresses a package's data stream with one of the four methods, writing the
// compressed bytes to a sink as they come.

#include <cstdint>
#include <functional>
#include <memory>

namespace zendrik::package {

using ByteSink = std::function<void(const unsigned char* data, size_t size)>;

class StreamCompressor {
public:
    // Throws std::invalid_argument for a method code other than 0 to 3.
    static std::unique_ptr<StreamCompressor> create(uint8_t method, ByteSink sink);
    virtual ~StreamCompressor() = default;
    virtual void write(const unsigned char* data, size_t size) = 0;
    virtual void finish() = 0;
};

}  // namespace zendrik::package
