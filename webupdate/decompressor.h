#pragma once
// Decoders of the solid data stream of an update package. Each one pulls its
// compressed input through a read callback and must deliver exactly the number of
// bytes asked for, or throw.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace zendrik::update {

class CompressError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class CompressDataError : public CompressError {
public:
    using CompressError::CompressError;
};
class CompressInternalError : public CompressError {
public:
    using CompressError::CompressError;
};

// Fills Buffer with up to Count bytes of compressed input; 0 at its end.
using ReadProc = std::function<size_t(void* buffer, size_t count)>;

class CustomDecompressor {
public:
    explicit CustomDecompressor(ReadProc readProc) : ReadProc_(std::move(readProc)) {}
    virtual ~CustomDecompressor() = default;
    CustomDecompressor(const CustomDecompressor&) = delete;
    CustomDecompressor& operator=(const CustomDecompressor&) = delete;

    // Fills Buffer with exactly Count decompressed bytes or throws.
    virtual void Decompress(void* buffer, size_t count) = 0;

protected:
    static constexpr size_t InputBufferSize = 65536;
    size_t readInput(void* buffer, size_t count) { return ReadProc_(buffer, count); }

private:
    ReadProc ReadProc_;
};

enum CompressionMethod : uint8_t { cmStored = 0, cmZlib = 1, cmBzip2 = 2, cmLzma = 3 };

// Picks the decoder by the package's method code; codes it does not know read as stored.
class Decompressor {
public:
    Decompressor(uint8_t method, ReadProc readProc);
    ~Decompressor();
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    void ReadDecompressed(void* buffer, size_t count);

private:
    ReadProc ReadProc_;
    std::unique_ptr<CustomDecompressor> Decoder_;
};

}  // namespace zendrik::update
