#include "webupdate/bz_decompressor.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

namespace zendrik::update {

BZDecompressor::BZDecompressor(ReadProc readProc)
    : CustomDecompressor(std::move(readProc)),
      Region_(new unsigned char[RegionSize]),
      Input_(InputBufferSize)
{
    Stream_.bzalloc = &BZDecompressor::allocate;
    Stream_.bzfree = &BZDecompressor::release;
    Stream_.opaque = this;
    const int result = BZ2_bzDecompressInit(&Stream_, 0, 0);
    if (result != BZ_OK)
        raise(result);
    Started_ = true;
}

BZDecompressor::~BZDecompressor()
{
    if (Started_)
        BZ2_bzDecompressEnd(&Stream_);
}

// Pieces are handed out in order and never given back one by one; the region
// goes as a whole with the decoder. Pieces keep the platform's strictest alignment,
// because the library stores pointers in them.
void* BZDecompressor::allocate(void* opaque, int items, int size)
{
    auto* self = static_cast<BZDecompressor*>(opaque);
    constexpr size_t align = alignof(std::max_align_t);
    const size_t bytes = static_cast<size_t>(items) * static_cast<size_t>(size);
    const size_t start = (self->RegionUsed_ + align - 1) / align * align;
    if (items < 0 || size < 0 || start > RegionSize || bytes > RegionSize - start) {
        // No exception may cross the C library; the failed call reports it.
        self->RegionExhausted_ = true;
        return nullptr;
    }
    self->RegionUsed_ = start + bytes;
    return self->Region_.get() + start;
}

void BZDecompressor::release(void*, void*) {}

void BZDecompressor::raise(int result) const
{
    switch (result) {
    case BZ_DATA_ERROR:
    case BZ_DATA_ERROR_MAGIC:
        throw CompressDataError("bzlib: Compressed data is corrupted");
    case BZ_MEM_ERROR:
        if (RegionExhausted_)
            throw CompressInternalError("bzlib: Too much memory requested");
        throw std::bad_alloc();
    default:
        throw CompressInternalError("bzlib: Internal error. Code " + std::to_string(result));
    }
}

void BZDecompressor::Decompress(void* buffer, size_t count)
{
    Stream_.next_out = static_cast<char*>(buffer);
    size_t left = count;
    while (left > 0) {
        if (Ended_)
            raise(BZ_DATA_ERROR);  // more asked for than the stream holds
        bool inputEnded = false;
        if (Stream_.avail_in == 0) {
            Stream_.next_in = Input_.data();
            Stream_.avail_in = static_cast<unsigned>(readInput(Input_.data(), Input_.size()));
            inputEnded = Stream_.avail_in == 0;
        }
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(left, 1u << 30));
        Stream_.avail_out = chunk;
        const int result = BZ2_bzDecompress(&Stream_);
        const size_t produced = chunk - Stream_.avail_out;
        left -= produced;
        if (result == BZ_STREAM_END)
            Ended_ = true;
        else if (result != BZ_OK)
            raise(result);
        // The input ran out and what the decoder still held did not cover the request.
        else if (inputEnded && produced == 0)
            raise(BZ_DATA_ERROR);
    }
}

}  // namespace zendrik::update
