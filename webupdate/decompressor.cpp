#include "webupdate/decompressor.h"

#include "webupdate/bz_decompressor.h"
#include "webupdate/lzma_decompressor.h"
#include "webupdate/z_decompressor.h"

namespace zendrik::update {

Decompressor::Decompressor(uint8_t method, ReadProc readProc) : ReadProc_(std::move(readProc))
{
    switch (method) {
    case cmZlib:
        Decoder_ = std::make_unique<ZDecompressor>(ReadProc_);
        break;
    case cmBzip2:
        Decoder_ = std::make_unique<BZDecompressor>(ReadProc_);
        break;
    case cmLzma:
        Decoder_ = std::make_unique<LZMADecompressor>(ReadProc_);
        break;
    default:
        break;  // stored, and every code we do not know
    }
}

Decompressor::~Decompressor() = default;

void Decompressor::ReadDecompressed(void* buffer, size_t count)
{
    if (Decoder_) {
        Decoder_->Decompress(buffer, count);
        return;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const size_t n = ReadProc_(out + done, count - done);
        if (n == 0)
            throw CompressDataError("TDecompressor read error");
        done += n;
    }
}

}  // namespace zendrik::update
