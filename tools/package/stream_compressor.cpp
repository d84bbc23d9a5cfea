/*
 * Puts four ways of encoding a byte stream behind one interface and hands the output to a sink
 * during the calls. The caller gets an object from create, calls write as often as needed and then
 * finish once; without finish the library-backed streams lack their end. Those three classes work
 * alike: run points the library at the input and empties Out_ into the sink round by round. The
 * library state lives on between calls, so successive writes form one continuous stream.
 */
#include "tools/package/stream_compressor.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zendrik::package {
namespace {

// Sets only how large the pieces are that reach the sink, not what the stream contains.
constexpr size_t OutputChunk = 65536;

// Passes bytes straight through and holds nothing back, so finish has nothing to flush.
class StoredCompressor : public StreamCompressor {
public:
    explicit StoredCompressor(ByteSink sink) : Sink_(std::move(sink)) {}
    void write(const unsigned char* data, size_t size) override { Sink_(data, size); }
    void finish() override {}

private:
    ByteSink Sink_;
};

class ZlibCompressor : public StreamCompressor {
public:
    explicit ZlibCompressor(ByteSink sink) : Sink_(std::move(sink)), Out_(OutputChunk)
    {
        // A throw here means the destructor will not run, so deflateEnd is called only for a
        // stream that was set up.
        if (deflateInit(&Stream_, Z_BEST_COMPRESSION) != Z_OK)
            throw std::runtime_error("zlib: deflateInit failed");
    }
    ~ZlibCompressor() override { deflateEnd(&Stream_); }
    void write(const unsigned char* data, size_t size) override { run(data, size, Z_NO_FLUSH); }
    void finish() override { run(nullptr, 0, Z_FINISH); }

private:
    void run(const unsigned char* data, size_t size, int flush)
    {
        // zlib declares next_in without const but does not write to the input.
        Stream_.next_in = const_cast<Bytef*>(data);
        Stream_.avail_in = static_cast<uInt>(size);
        int result;
        // A full buffer means more output may be waiting, so the loop goes round again; finishing
        // also needs Z_STREAM_END. With 150000 bytes pending the sink gets 65536, 65536 and 18928.
        do {
            Stream_.next_out = Out_.data();
            Stream_.avail_out = static_cast<uInt>(Out_.size());
            result = deflate(&Stream_, flush);
            // Z_BUF_ERROR is let through on purpose: it only says that no progress was possible,
            // as when the previous round filled Out_ exactly and nothing was left.
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("zlib: deflate failed");
            Sink_(Out_.data(), Out_.size() - Stream_.avail_out);
        } while (Stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    ByteSink Sink_;
    // The zeroed fields make zlib use its default allocators, and deflateInit reads them.
    z_stream Stream_{};
    std::vector<unsigned char> Out_;
};

class Bzip2Compressor : public StreamCompressor {
public:
    explicit Bzip2Compressor(ByteSink sink) : Sink_(std::move(sink)), Out_(OutputChunk)
    {
        // Blocks of 900 kB, no diagnostic output, and the library's default work factor.
        if (BZ2_bzCompressInit(&Stream_, 9, 0, 0) != BZ_OK)
            throw std::runtime_error("bzlib: BZ2_bzCompressInit failed");
    }
    ~Bzip2Compressor() override { BZ2_bzCompressEnd(&Stream_); }
    void write(const unsigned char* data, size_t size) override { run(data, size, BZ_RUN); }
    void finish() override { run(nullptr, 0, BZ_FINISH); }

private:
    void run(const unsigned char* data, size_t size, int action)
    {
        Stream_.next_in = const_cast<char*>(reinterpret_cast<const char*>(data));
        Stream_.avail_in = static_cast<unsigned>(size);
        int result;
        // BZ_RUN stops once the input is taken; output the library still holds comes with a later
        // call. BZ_FINISH must be repeated until BZ_STREAM_END.
        do {
            Stream_.next_out = reinterpret_cast<char*>(Out_.data());
            Stream_.avail_out = static_cast<unsigned>(Out_.size());
            result = BZ2_bzCompress(&Stream_, action);
            // Errors are negative in bzlib; the positive codes report normal progress.
            if (result < 0)
                throw std::runtime_error("bzlib: BZ2_bzCompress failed (" + std::to_string(result) + ")");
            Sink_(Out_.data(), Out_.size() - Stream_.avail_out);
        } while (action == BZ_FINISH ? result != BZ_STREAM_END : Stream_.avail_in > 0);
    }
    ByteSink Sink_;
    bz_stream Stream_{};
    std::vector<unsigned char> Out_;
};

// Raw LZMA behind the 5-byte header of properties and dictionary size.
class LzmaCompressor : public StreamCompressor {
public:
    explicit LzmaCompressor(ByteSink sink) : Sink_(std::move(sink)), Out_(OutputChunk)
    {
        lzma_options_lzma options;
        // This call returns true on failure, the reverse of what its use might suggest.
        if (lzma_lzma_preset(&options, 6))
            throw std::runtime_error("lzma: preset not supported");
        // liblzma finds the end of the filter chain by the LZMA_VLI_UNKNOWN entry.
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        unsigned char header[5];
        if (lzma_properties_encode(&filters[0], header) != LZMA_OK || lzma_raw_encoder(&Stream_, filters) != LZMA_OK)
            throw std::runtime_error("lzma: encoder set-up failed");
        // A raw stream does not carry its own settings, so a decoder needs these bytes first. They
        // go out during construction, which means the sink must be ready when create is called.
        Sink_(header, sizeof header);
    }
    ~LzmaCompressor() override { lzma_end(&Stream_); }
    void write(const unsigned char* data, size_t size) override { run(data, size, LZMA_RUN); }
    void finish() override { run(nullptr, 0, LZMA_FINISH); }

private:
    void run(const unsigned char* data, size_t size, lzma_action action)
    {
        Stream_.next_in = data;
        Stream_.avail_in = size;
        lzma_ret result;
        do {
            Stream_.next_out = Out_.data();
            Stream_.avail_out = Out_.size();
            result = lzma_code(&Stream_, action);
            if (result != LZMA_OK && result != LZMA_STREAM_END)
                throw std::runtime_error("lzma: encoding failed (" + std::to_string(static_cast<int>(result)) + ")");
            Sink_(Out_.data(), Out_.size() - Stream_.avail_out);
        } while (action == LZMA_FINISH ? result != LZMA_STREAM_END : Stream_.avail_in > 0);
    }
    ByteSink Sink_;
    // liblzma requires this initial value before a stream is first used.
    lzma_stream Stream_ = LZMA_STREAM_INIT;
    std::vector<unsigned char> Out_;
};

}  // namespace

std::unique_ptr<StreamCompressor> StreamCompressor::create(uint8_t method, ByteSink sink)
{
    switch (method) {
    case 0:
        return std::make_unique<StoredCompressor>(std::move(sink));
    case 1:
        return std::make_unique<ZlibCompressor>(std::move(sink));
    case 2:
        return std::make_unique<Bzip2Compressor>(std::move(sink));
    case 3:
        return std::make_unique<LzmaCompressor>(std::move(sink));
    default:
        throw std::invalid_argument("unknown compression method " + std::to_string(method));
    }
}

}  // namespace zendrik::package
