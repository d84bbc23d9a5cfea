/*
 * Decompresses in-memory streams through Decompressor and checks both the bytes that come out and
 * the error text for damaged input. Content goes through compressFor, then decode, which feeds it
 * to the decoder by a read callback and collects the output in two requests. The parameterised
 * tests run the same three checks for the four known methods and for an unknown code. The last
 * test has its own table of broken inputs, with the exact message expected for each.
 */
#include "webupdate/decompressor.h"
#include "tests/webupdate/package_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zendrik::update;
using zendrik::test::compress;
using zendrik::test::randomBytes;

namespace {

// A read callback over bytes in memory, handing out small pieces to exercise refills.
ReadProc memoryReader(const std::string& data, size_t piece = 4096)
{
    // The position is shared through a pointer because a lambda's captures are const when called
    // and because copies of the callback must go on from the same place. The data itself is
    // captured by value, so the caller's string may go away.
    auto pos = std::make_shared<size_t>(0);
    return [data, pos, piece](void* buffer, size_t count) {
        // Returns 0 once the data is used up, which is how the decoder learns of the end. With
        // 5000 bytes and the default piece, a request for 8192 gets 4096, then 904, then 0.
        const size_t n = std::min({count, piece, data.size() - *pos});
        std::memcpy(buffer, data.data() + *pos, n);
        *pos += n;
        return n;
    };
}

std::string decode(uint8_t method, const std::string& compressed, size_t size)
{
    // The output buffer has its full size beforehand, because the decoder writes straight into it.
    // For 14 bytes the two requests are 4 and 10.
    Decompressor d(method, memoryReader(compressed));
    std::string out(size, '\0');
    // Two requests, so that a decoder must carry its state across calls.
    d.ReadDecompressed(out.data(), size / 3);
    d.ReadDecompressed(out.data() + size / 3, size - size / 3);
    return out;
}

// The content: compressible text and random bytes, larger than one input buffer.
std::string sample()
{
    // The lines add up to 208890 bytes, so with the random part the content has 408890 bytes. The
    // first request of decode, 136296 bytes, therefore ends inside the text.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text + randomBytes(200000);
}

struct MethodCase {
    uint8_t method;
    const char* truncatedMessage;
    const char* name;
};

// Codes without a decoder carry their data as they are.
std::string compressFor(uint8_t method, const std::string& data)
{
    return compress(method <= cmLzma ? method : uint8_t{cmStored}, data);
}

class DecoderTest : public testing::TestWithParam<MethodCase> {};

TEST_P(DecoderTest, DecodesWhatTheCompressorWrote)
{
    const std::string data = sample();
    EXPECT_EQ(decode(GetParam().method, compressFor(GetParam().method, data), data.size()), data);
}

TEST_P(DecoderTest, TruncatedStreamIsADataError)
{
    const std::string data = sample();
    const std::string compressed = compressFor(GetParam().method, data);
    try {
        // Half of the stream is still a good beginning, so the error must come from running out of
        // input and not from a bad header.
        decode(GetParam().method, compressed.substr(0, compressed.size() / 2), data.size());
        // Reached only when decode returned normally. An exception of another type is not caught
        // here and fails the test through the framework.
        FAIL() << "no error";
    } catch (const CompressDataError& e) {
        EXPECT_STREQ(e.what(), GetParam().truncatedMessage);
    }
}

TEST_P(DecoderTest, AskingBeyondTheStreamIsADataError)
{
    const std::string data = "short content";
    // One byte more than the content has is enough: the first request takes 4 of the 13 bytes, and
    // the second wants 10 where 9 are left.
    EXPECT_THROW(decode(GetParam().method, compressFor(GetParam().method, data), data.size() + 1), CompressDataError);
}

// The name field becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores. Code 9 is expected to fail with the same message as stored data.
INSTANTIATE_TEST_SUITE_P(Methods, DecoderTest,
                         testing::Values(MethodCase{cmStored, "TDecompressor read error", "stored"},
                                         MethodCase{cmZlib, "zlib: Compressed data is corrupted", "zlib"},
                                         MethodCase{cmBzip2, "bzlib: Compressed data is corrupted", "bzip2"},
                                         MethodCase{cmLzma, "lzma: Compressed data is corrupted (6)", "lzma"},
                                         MethodCase{9, "TDecompressor read error", "unknown"}),
                         [](const testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.name); });

struct CorruptCase {
    const char* name;
    uint8_t method;
    std::string input;
    const char* message;
};

std::string lzmaHeader(uint8_t properties, uint32_t dictionary)
{
    // One property byte and a 32-bit dictionary size make a header of five bytes, which the cases
    // below cut short, push out of range or follow with bad data.
    std::string h(1, static_cast<char>(properties));
    zendrik::test::put32(h, dictionary);
    return h;
}

std::string corrupted(uint8_t method)
{
    std::string c = compress(method, sample());
    // XOR with a constant other than zero changes each of the 64 bytes for certain. Starting at a
    // third of the stream leaves the header intact, so the decoder fails in the body.
    for (size_t i = c.size() / 3; i < c.size() / 3 + 64; ++i)
        c[i] = static_cast<char>(c[i] ^ 0x5A);
    return c;
}

TEST(DecoderErrors, CorruptInputGivesTheDecodersMessage)
{
    // The LZMA cases differ in the number at the end of the message, so each must fail at its own
    // check. The short header is built with an explicit length because its zero bytes would end a
    // C string. 225 is one above the highest property byte, while 8 is within the range and must
    // be refused later. 0x2000001 is 32 MiB plus one byte.
    const std::vector<CorruptCase> cases = {
        {"zlib header", cmZlib, "not a zlib stream at all", "zlib: Compressed data is corrupted"},
        {"zlib body", cmZlib, corrupted(cmZlib), "zlib: Compressed data is corrupted"},
        {"bzip2 signature", cmBzip2, "BZx" + std::string(100, 'a'), "bzlib: Compressed data is corrupted"},
        {"bzip2 body", cmBzip2, corrupted(cmBzip2), "bzlib: Compressed data is corrupted"},
        {"lzma empty", cmLzma, "", "lzma: Compressed data is corrupted (1)"},
        {"lzma short dictionary", cmLzma, std::string("\x5d\x00\x00", 3), "lzma: Compressed data is corrupted (2)"},
        {"lzma properties above 224", cmLzma, lzmaHeader(225, 1 << 16) + "x", "lzma: Compressed data is corrupted (3)"},
        {"lzma properties rejected", cmLzma, lzmaHeader(8, 1 << 16) + "x", "lzma: Compressed data is corrupted (4)"},
        {"lzma data", cmLzma, lzmaHeader(0x5d, 1 << 16) + std::string(64, '\xff'),
         "lzma: Compressed data is corrupted (5)"},
        {"lzma dictionary above 32 MiB", cmLzma, lzmaHeader(0x5d, 0x2000001) + "x",
         "lzma: Compressed data is corrupted (7)"},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Decompressor d(c.method, memoryReader(c.input));
        // As large as the intact content, so the request has to read through the damaged part of
        // the corrupted bodies.
        std::string out(sample().size(), '\0');
        try {
            d.ReadDecompressed(out.data(), out.size());
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const CompressDataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
