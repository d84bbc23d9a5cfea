#include "results/core/preview_size.h"

#include <algorithm>
#include <cstdint>

namespace zendrik::results {

namespace {

// The pixels a picture needs besides its toolbar row before a preview is worth building.
constexpr int kMinimumPictureRow = 25;

// A scale factor as an exact fraction, so that a side scaled to the area's size is exactly it.
struct Scale {
    int64_t num = 1;
    int64_t den = 1;
};

Scale sideScale(int side, int area)
{
    return area < side ? Scale{std::max(area, 0), side} : Scale{};
}

int scaled(int side, Scale s)
{
    return std::max(1, int(side * s.num / s.den));
}

}  // namespace

std::optional<PreviewSize> FitPreviewSize(int width, int height, int areaWidth, int areaHeight)
{
    if (width <= 0 || height <= 0 || (areaWidth >= width && areaHeight >= height))
        return std::nullopt;
    const Scale sx = sideScale(width, areaWidth);
    const Scale sy = sideScale(height, areaHeight);
    const Scale s = sx.num * sy.den <= sy.num * sx.den ? sx : sy;
    return PreviewSize{scaled(width, s), scaled(height, s)};
}

int ScaledDecodeStep(int width, int height, PreviewSize target)
{
    for (const int step : {8, 4, 2})
        if ((width + step - 1) / step >= target.width && (height + step - 1) / step >= target.height)
            return step;
    return 1;
}

PreviewSize ScaledDecodeSize(int width, int height, PreviewSize target)
{
    const int step = ScaledDecodeStep(width, height, target);
    return {(width + step - 1) / step, (height + step - 1) / step};
}

int PreviewPanelOpenHeight(int windowHeight, bool maximized)
{
    return maximized ? windowHeight / 4 : int(int64_t(windowHeight) * 3 / 10);
}

PreviewDragEnd PreviewPanelDragEnd(int draggedHeight, int toolbarRowHeight, bool open)
{
    const int height = std::max(draggedHeight, toolbarRowHeight);
    return {height, open && height > toolbarRowHeight + kMinimumPictureRow};
}

}  // namespace zendrik::results
