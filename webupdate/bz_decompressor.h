#pragma once
// bzip2 decompression whose memory comes from one private region reserved up front.

#include "webupdate/decompressor.h"

#include <bzlib.h>

#include <memory>
#include <vector>

namespace zendrik::update {

class BZDecompressor : public CustomDecompressor {
public:
    static constexpr size_t RegionSize = 6 * 1024 * 1024;

    explicit BZDecompressor(ReadProc readProc);
    ~BZDecompressor() override;
    void Decompress(void* buffer, size_t count) override;

private:
    static void* allocate(void* opaque, int items, int size);
    static void release(void* opaque, void* address);
    [[noreturn]] void raise(int result) const;

    std::unique_ptr<unsigned char[]> Region_;
    size_t RegionUsed_ = 0;
    // Set when allocate refuses a request, so that raise can tell a full region from other memory
    // errors.
    bool RegionExhausted_ = false;
    bz_stream Stream_{};
    std::vector<char> Input_;
    // Set once initialisation succeeded; only then does the destructor end the stream.
    bool Started_ = false;
    bool Ended_ = false;
};

}  // namespace zendrik::update
