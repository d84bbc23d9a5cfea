// The chunks of a PNG its decoder is given: those that make the pixels, in their order.

#include "results/core/png_chunks.h"

#include <gtest/gtest.h>

using namespace zendrik::results;

namespace {

const std::string kSignature("\x89PNG\r\n\x1A\n", 8);

// A chunk with a made-up checksum: the reading never looks at it.
std::string chunk(const std::string& type, const std::string& data)
{
    const auto size = uint32_t(data.size());
    const std::string length{char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    return length + type + data + "CRC!";
}

}  // namespace

TEST(PngPixelChunks, KeepsOnlyWhatMakesThePixels)
{
    const std::string header = chunk("IHDR", std::string(13, '\1'));
    const std::string palette = chunk("PLTE", "rgb");
    const std::string transparency = chunk("tRNS", "a");
    const std::string pixels = chunk("IDAT", "deflated");
    const std::string more = chunk("IDAT", "more");
    const std::string end = chunk("IEND", "");
    const std::string png = kSignature + header + chunk("tEXt", "Comment\0hello") + chunk("zTXt", "big") +
                            chunk("iTXt", "x") + chunk("iCCP", "profile") + chunk("eXIf", "MM") +
                            chunk("gAMA", "1234") + palette + chunk("pHYs", "123456789") + transparency + pixels +
                            chunk("tIME", "1234567") + more + end + chunk("zTXt", "after the end");
    EXPECT_EQ(PngPixelChunks(png), kSignature + header + palette + transparency + pixels + more + end);
}

TEST(PngPixelChunks, PassesWhatItCannotReadToTheDecoder)
{
    const std::string header = chunk("IHDR", std::string(13, '\1'));
    // A chunk claiming more than there is: it and all behind it stay, for the decoder to refuse.
    const std::string cutShort = chunk("zTXt", "1234567890").substr(0, 12);
    EXPECT_EQ(PngPixelChunks(kSignature + header + chunk("tEXt", "a") + cutShort), kSignature + header + cutShort);
    EXPECT_EQ(PngPixelChunks("GIF89a"), "GIF89a");
    EXPECT_EQ(PngPixelChunks(""), "");
}
