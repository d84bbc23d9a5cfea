#pragma once
// zlib's inflate over one zlib-format stream.

#include "webupdate/decompressor.h"

#include <zlib.h>

#include <vector>

namespace zendrik::update {

class ZDecompressor : public CustomDecompressor {
public:
    explicit ZDecompressor(ReadProc readProc);
    ~ZDecompressor() override;
    void Decompress(void* buffer, size_t count) override;

private:
    // Zeroed because inflateInit reads its allocator and input fields.
    z_stream Stream_{};
    std::vector<unsigned char> Input_;
    bool Ended_ = false;
};

}  // namespace zendrik::update
