#pragma once
// What of a PNG file its decoder is given for a preview: the chunks that make the pixels. Text,
// EXIF, colour profiles and every other ancillary chunk are left out, so that what a file carries
// besides its picture costs the decoder neither memory nor time.

#include <string>
#include <string_view>

namespace zendrik::results {

// `png` with only its critical chunks (IHDR, PLTE, IDAT, IEND) and its transparency (tRNS), in
// their order, made in its own bytes. Bytes that are no PNG, and whatever follows a chunk that
// runs past the end, pass unchanged: the decoder judges them.
std::string PngPixelChunks(std::string png);

}  // namespace zendrik::results
