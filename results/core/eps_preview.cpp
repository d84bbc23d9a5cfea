/*
 * Locates the TIFF section through the offset and length in the binary header. The result is a
 * view into the caller's bytes and must not outlive them.
 */
#include "results/core/eps_preview.h"

#include <cstdint>

namespace zendrik::results {

namespace {

constexpr std::string_view kMagic = "\xC5\xD0\xD3\xC6";
constexpr size_t kHeaderSize = 30;
constexpr size_t kTiffOffsetAt = 20;
constexpr size_t kTiffLengthAt = 24;

uint32_t littleEndian32(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

std::string_view EpsTiffPreview(std::string_view eps)
{
    if (eps.size() < kHeaderSize || !eps.starts_with(kMagic))
        return {};
    const uint64_t offset = littleEndian32(eps, kTiffOffsetAt);
    const uint64_t length = littleEndian32(eps, kTiffLengthAt);
    // Summed in 64 bits: in 32, offset 0xFFFFFFFF plus length 2 would wrap to 1 and pass.
    if (offset < kHeaderSize || length == 0 || offset + length > eps.size())
        return {};
    return eps.substr(size_t(offset), size_t(length));
}

}  // namespace zendrik::results
