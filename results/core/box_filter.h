#pragma once
// Scaling a picture with a box filter: every new pixel is the average of the source pixels its
// own square covers, each weighted by how much of it is covered. Done in two passes, across
// the rows and then down the columns.

#include <cstdint>
#include <vector>

namespace zendrik::results {

// `pixels` holds `height` rows of `stride` 32-bit pixels of which the first `width` count; the
// four bytes of a pixel are filtered each on its own (premultiplied alpha keeps edges clean).
// Returns `newWidth` x `newHeight` pixels row by row, or nothing when a size is not positive
// or the stride too short.
std::vector<uint32_t> BoxFilterResample(const uint32_t* pixels, int width, int height, int stride, int newWidth,
                                        int newHeight);

}  // namespace zendrik::results
