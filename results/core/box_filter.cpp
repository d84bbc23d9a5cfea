#include "results/core/box_filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace zendrik::results {

namespace {

// One source pixel's share of a new pixel.
struct Tap {
    int source;
    float weight;
};

// For each of `to` new pixels along one axis, the source pixels of `from` it covers.
std::vector<std::vector<Tap>> tapsAlong(int from, int to)
{
    // The weights of one new pixel add up to about 1. From 3 to 2 the step is 1.5: pixel 0 spans 0
    // to 1.5 and takes source 0 with 1/1.5 and source 1 with 0.5/1.5. When enlarging, a new pixel
    // may lie within one source pixel and take it whole.
    const double step = double(from) / to;
    std::vector<std::vector<Tap>> taps{size_t(to)};
    for (int i = 0; i < to; ++i) {
        const double low = i * step;
        const double high = (i + 1) * step;
        // Rounding can push high just past the edge, so j is also held below from.
        for (int j = int(low); j < from && j < high; ++j) {
            const double covered = std::min(high, j + 1.0) - std::max(low, double(j));
            if (covered > 0)
                taps[size_t(i)].push_back({j, float(covered / step)});
        }
    }
    return taps;
}

using Channels = std::array<float, 4>;

void add(Channels& sum, uint32_t pixel, float weight)
{
    for (size_t c = 0; c < 4; ++c)
        sum[c] += weight * float((pixel >> (8 * c)) & 0xFFu);
}

void add(Channels& sum, const Channels& value, float weight)
{
    for (size_t c = 0; c < 4; ++c)
        sum[c] += weight * value[c];
}

uint32_t packed(const Channels& value)
{
    uint32_t pixel = 0;
    for (size_t c = 0; c < 4; ++c)
        pixel |= uint32_t(std::clamp(std::lround(value[c]), 0L, 255L)) << (8 * c);
    return pixel;
}

}  // namespace

std::vector<uint32_t> BoxFilterResample(const uint32_t* pixels, int width, int height, int stride, int newWidth,
                                        int newHeight)
{
    if (!pixels || width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0 || stride < width)
        return {};
    // Across the rows: newWidth x height, kept unrounded for the second pass.
    const auto across = tapsAlong(width, newWidth);
    std::vector<Channels> rows(size_t(newWidth) * size_t(height), Channels{});
    for (int y = 0; y < height; ++y) {
        // The stride counts pixels, not bytes, and is widened before multiplying so that a large
        // picture does not overflow int.
        const uint32_t* row = pixels + ptrdiff_t(y) * stride;
        for (int x = 0; x < newWidth; ++x) {
            for (const Tap& tap : across[size_t(x)])
                add(rows[size_t(y) * size_t(newWidth) + size_t(x)], row[tap.source], tap.weight);
        }
    }
    // Down the columns.
    const auto down = tapsAlong(height, newHeight);
    std::vector<uint32_t> result(size_t(newWidth) * size_t(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            Channels sum{};
            for (const Tap& tap : down[size_t(y)])
                add(sum, rows[size_t(tap.source) * size_t(newWidth) + size_t(x)], tap.weight);
            result[size_t(y) * size_t(newWidth) + size_t(x)] = packed(sum);
        }
    }
    return result;
}

}  // namespace zendrik::results
