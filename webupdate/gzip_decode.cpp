/*
 * Inflates gzip data through zlib in blocks of 32 KiB, from a string or from a file. One loop
 * serves both: it pulls input through a reader callback and pushes output through a writer
 * callback, so the two public functions only supply these and check their own storage. Each block
 * is measured against the limit before it is written. Errors leave as exceptions, and an exception
 * thrown by the progress callback ends the decoding the same way.
 */
#include "webupdate/gzip_decode.h"

#include "webupdate/bounded_append.h"
#include "webupdate/update_texts.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

namespace zendrik::update {
namespace {

constexpr size_t BufferSize = 32 * 1024;

using Reader = std::function<size_t(unsigned char*, size_t)>;
using Writer = std::function<void(const unsigned char*, size_t)>;

struct Inflater {
    Inflater()
    {
        // Adding 16 to the window bits makes zlib expect the gzip wrapper and check its checksum
        // and length; data without a gzip header is a data error.
        if (inflateInit2(&Stream, 16 + MAX_WBITS) != Z_OK)
            throw std::runtime_error(updateText(UpdateText::GzipCorrupt));
    }
    ~Inflater() { inflateEnd(&Stream); }
    // zlib's internal state points back to its z_stream, so a copy could not be used or ended.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream Stream{};
};

// Decodes every member, handing out at most Limit bytes in all.
void gunzip(const Reader& read, const Writer& write, uint64_t limit, const DecodeProgress& progress)
{
    uint64_t decoded = 0;
    uint64_t nextProgress = DecodeProgressStep;
    Inflater inflater;
    z_stream& s = inflater.Stream;
    std::vector<unsigned char> in(BufferSize), out(BufferSize);
    bool inMember = false;  // between a member's first byte and its end
    bool endOfInput = false;
    for (;;) {
        if (s.avail_in == 0 && !endOfInput) {
            s.next_in = in.data();
            s.avail_in = static_cast<uInt>(read(in.data(), in.size()));
            endOfInput = s.avail_in == 0;
        }
        // Input may end only between members. An empty input returns here with nothing written; an
        // end inside a member goes on to inflate, which reports it once it can make no progress.
        if (endOfInput && s.avail_in == 0 && !inMember)
            return;
        inMember = true;
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&s, Z_NO_FLUSH);
        const size_t produced = out.size() - s.avail_out;
        // decoded never passes limit, so the subtraction cannot wrap. With a limit of 40000 and
        // 32768 bytes decoded, 7232 remain, and a block of 7233 throws before it is written.
        if (produced > limit - decoded)
            throw DecodedTooLarge(updateText(UpdateText::RangeError));
        write(out.data(), produced);
        decoded += produced;
        if (decoded >= nextProgress && progress) {
            nextProgress = decoded + DecodeProgressStep;
            progress(decoded);
        }
        if (result == Z_STREAM_END) {
            inMember = false;
            // The reset keeps next_in and avail_in, so bytes already read after the trailer become
            // the start of the next member.
            inflateReset(&s);  // another member may follow
        } else if (result == Z_BUF_ERROR && endOfInput) {
            // Z_BUF_ERROR only means that this call could not progress. While input remains, the
            // next round refills the buffer; after its end the member is cut short.
            throw std::runtime_error(updateText(UpdateText::GzipTruncated));
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw std::runtime_error(updateText(UpdateText::GzipCorrupt));
        }
    }
}

}  // namespace

std::string gunzipString(const std::string& body, uint64_t limit, const DecodeProgress& progress)
{
    size_t pos = 0;
    std::string decoded;
    gunzip(
        [&](unsigned char* buffer, size_t count) {
            // At the end of the body n is 0, which gunzip takes as the end of input.
            const size_t n = std::min(count, body.size() - pos);
            std::memcpy(buffer, body.data() + pos, n);
            pos += n;
            return n;
        },
        [&](const unsigned char* data, size_t n) {
            appendWithin(decoded, reinterpret_cast<const char*>(data), n, static_cast<size_t>(limit));
        },
        limit, progress);
    return decoded;
}

void gunzipFile(const std::filesystem::path& in, const std::filesystem::path& out, uint64_t limit,
                const DecodeProgress& progress)
{
    std::ifstream source(in, std::ios::binary);
    std::ofstream target(out, std::ios::binary | std::ios::trunc);
    if (!source || !target)
        throw std::runtime_error(updateText(UpdateText::CreateFileFailed) + " \"" + out.string() + "\"");
    gunzip(
        [&](unsigned char* buffer, size_t count) {
            source.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
            return static_cast<size_t>(source.gcount());
        },
        [&](const unsigned char* data, size_t n) {
            target.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
        },
        limit, progress);
    // close flushes the last buffered bytes, and a failed write leaves its error bit set, so the
    // check after it covers every write.
    target.close();
    if (!target)
        throw std::runtime_error(updateText(UpdateText::CreateFileFailed) + " \"" + out.string() + "\"");
}

}  // namespace zendrik::update
