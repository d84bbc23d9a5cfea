#pragma once
// Raw LZMA after a 5-byte header: the properties byte and the dictionary size.

#include "webupdate/decompressor.h"

#include <lzma.h>

#include <vector>

namespace zendrik::update {

class LZMADecompressor : public CustomDecompressor {
public:
    static constexpr uint8_t MaxProperties = 224;
    static constexpr uint32_t MaxDictionary = 0x2000000;  // 32 MiB

    explicit LZMADecompressor(ReadProc readProc);
    ~LZMADecompressor() override;
    void Decompress(void* buffer, size_t count) override;

private:
    void start();
    size_t readExactly(uint8_t* buffer, size_t count);

    lzma_stream Stream_ = LZMA_STREAM_INIT;
    std::vector<uint8_t> Input_;
    bool Started_ = false;
    bool Ended_ = false;
};

}  // namespace zendrik::update
