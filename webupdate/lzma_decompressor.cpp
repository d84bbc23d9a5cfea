/*
 * Decodes one raw LZMA stream piece by piece: each Decompress call fills the caller's whole buffer
 * or throws. The first call reads the header and sets up liblzma's decoder. Unread input and the
 * decoder's state stay in the object between calls, so successive calls return successive parts of
 * the data.
 */
#include "webupdate/lzma_decompressor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zendrik::update {
namespace {

// The codes the user may quote to us when a package fails to decode.
enum LzmaFailure {
    lfNoProperties = 1,
    lfNoDictionarySize = 2,
    lfBadProperties = 3,
    lfRejectedProperties = 4,
    lfCorrupt = 5,
    lfShort = 6,
    lfDictionaryTooLarge = 7,
};

[[noreturn]] void fail(LzmaFailure code)
{
    throw CompressDataError("lzma: Compressed data is corrupted (" + std::to_string(code) + ")");
}

}  // namespace

LZMADecompressor::LZMADecompressor(ReadProc readProc) : CustomDecompressor(std::move(readProc)), Input_(InputBufferSize)
{
}

LZMADecompressor::~LZMADecompressor()
{
    // Also valid if start never ran, because LZMA_STREAM_INIT describes an empty stream.
    lzma_end(&Stream_);
}

size_t LZMADecompressor::readExactly(uint8_t* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        // readInput may deliver less than asked, so it is repeated until it returns 0; a short
        // total is left to the caller to judge.
        const size_t n = readInput(buffer + done, count - done);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void LZMADecompressor::start()
{
    uint8_t header[5];
    if (readExactly(header, 1) != 1)
        fail(lfNoProperties);
    if (readExactly(header + 1, 4) != 4)
        fail(lfNoDictionarySize);
    // Little-endian: the bytes 00 00 10 00 give 0x100000, which is 1 MiB. The cast keeps the top
    // byte from being shifted into the sign bit of an int.
    const uint32_t dictionary = header[1] | header[2] << 8 | header[3] << 16 | static_cast<uint32_t>(header[4]) << 24;
    // The byte packs (pb * 5 + lp) * 9 + lc, at most (4 * 5 + 4) * 9 + 8 = 224.
    if (header[0] > MaxProperties)
        fail(lfBadProperties);
    // Tested before the decoder is set up, so a header cannot demand a larger dictionary; exactly
    // 32 MiB passes.
    if (dictionary > MaxDictionary)
        fail(lfDictionaryTooLarge);

    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(&filters[0], nullptr, header, sizeof header) != LZMA_OK)
        fail(lfRejectedProperties);
    const lzma_ret result = lzma_raw_decoder(&Stream_, filters);
    // liblzma allocated the options and the decoder no longer needs them. Freeing them before the
    // result is tested covers the throwing paths too.
    std::free(filters[0].options);
    if (result == LZMA_OPTIONS_ERROR)
        fail(lfRejectedProperties);
    if (result != LZMA_OK)
        throw CompressInternalError("lzma: LzmaDecoderInit failed (" + std::to_string(static_cast<int>(result)) + ")");
    Started_ = true;
}

void LZMADecompressor::Decompress(void* buffer, size_t count)
{
    if (!Started_)
        start();
    Stream_.next_out = static_cast<uint8_t*>(buffer);
    Stream_.avail_out = count;
    while (Stream_.avail_out > 0) {
        if (Ended_)
            fail(lfShort);
        lzma_action action = LZMA_RUN;
        if (Stream_.avail_in == 0) {
            Stream_.next_in = Input_.data();
            Stream_.avail_in = readInput(Input_.data(), Input_.size());
            // Tells liblzma that no input follows; output it still holds can come out over further
            // rounds.
            if (Stream_.avail_in == 0)
                action = LZMA_FINISH;
        }
        const size_t before = Stream_.avail_out;
        const lzma_ret result = lzma_code(&Stream_, action);
        const bool progress = Stream_.avail_out != before;
        switch (result) {
        case LZMA_OK:
            // With no input left and nothing produced, another round would change nothing and the
            // loop would not end.
            if (action == LZMA_FINISH && !progress)
                fail(lfShort);
            break;
        case LZMA_STREAM_END:
            Ended_ = true;
            break;
        case LZMA_BUF_ERROR:
            if (Stream_.avail_out > 0)
                fail(lfShort);
            break;
        case LZMA_DATA_ERROR:
            fail(lfCorrupt);
        default:
            throw CompressInternalError("lzma: LzmaDecode failed (" + std::to_string(static_cast<int>(result)) + ")");
        }
    }
}

}  // namespace zendrik::update
