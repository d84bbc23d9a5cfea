#include "results/core/png_chunks.h"

#include <cstdint>
#include <cstring>

namespace zendrik::results {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
constexpr size_t kLengthAndType = 8;
constexpr size_t kCrc = 4;

uint32_t bigEndian32(const char* bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | uint8_t(bytes[i]);
    return value;
}

// A chunk is critical when its type's first letter is upper case; of the ancillary ones only the
// transparency changes the pixels.
bool makesPixels(std::string_view type)
{
    return (type[0] >= 'A' && type[0] <= 'Z') || type == "tRNS";
}

}  // namespace

std::string PngPixelChunks(std::string png)
{
    if (!std::string_view(png).starts_with(kSignature))
        return png;
    // The kept chunks move forward over the dropped ones, within the file's own bytes.
    size_t kept = kSignature.size();
    size_t at = kSignature.size();
    while (png.size() - at >= kLengthAndType) {
        const uint64_t whole = kLengthAndType + bigEndian32(png.data() + at) + kCrc;
        if (whole > png.size() - at)
            break;
        if (makesPixels(std::string_view(png).substr(at + 4, 4))) {
            std::memmove(png.data() + kept, png.data() + at, size_t(whole));
            kept += size_t(whole);
        }
        at += size_t(whole);
    }
    std::memmove(png.data() + kept, png.data() + at, png.size() - at);
    png.resize(kept + png.size() - at);
    return png;
}

}  // namespace zendrik::results
