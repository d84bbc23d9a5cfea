#include "webupdate/z_decompressor.h"

#include <algorithm>
#include <new>
#include <string>

namespace zendrik::update {
namespace {

[[noreturn]] void raise(int result)
{
    switch (result) {
    case Z_DATA_ERROR:
    case Z_BUF_ERROR:
        throw CompressDataError("zlib: Compressed data is corrupted");
    case Z_MEM_ERROR:
        throw std::bad_alloc();
    default:
        throw CompressInternalError("zlib: Internal error. Code " + std::to_string(result));
    }
}

}  // namespace

ZDecompressor::ZDecompressor(ReadProc readProc) : CustomDecompressor(std::move(readProc)), Input_(InputBufferSize)
{
    // zlib's default allocator is the C heap, which is the program's allocator here.
    const int result = inflateInit(&Stream_);
    if (result != Z_OK)
        raise(result);
}

ZDecompressor::~ZDecompressor()
{
    inflateEnd(&Stream_);
}

void ZDecompressor::Decompress(void* buffer, size_t count)
{
    Stream_.next_out = static_cast<Bytef*>(buffer);
    size_t left = count;
    while (left > 0) {
        if (Ended_)
            raise(Z_DATA_ERROR);  // more asked for than the stream holds
        if (Stream_.avail_in == 0) {
            Stream_.next_in = Input_.data();
            Stream_.avail_in = static_cast<uInt>(readInput(Input_.data(), Input_.size()));
        }
        const uInt chunk = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        Stream_.avail_out = chunk;
        const int result = inflate(&Stream_, Z_NO_FLUSH);
        left -= chunk - Stream_.avail_out;
        if (result == Z_STREAM_END)
            Ended_ = true;
        else if (result != Z_OK)
            raise(result);
    }
}

}  // namespace zendrik::update
