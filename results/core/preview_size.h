#pragma once
// The size arithmetic of the picture preview: how large a picture is shown in the preview
// area (pictures are only ever made smaller), and how tall the preview panel is.

#include <optional>

namespace zendrik::results {

struct PreviewSize {
    int width = 0;
    int height = 0;
    bool operator==(const PreviewSize&) const = default;
};

// The size a `width` x `height` picture is scaled down to so that it fits an area of
// `areaWidth` x `areaHeight`, keeping its proportions; nothing when it is empty or already fits
// (it is then shown at its own size). Each side is truncated and then kept at least 1 pixel,
// so a very long, thin picture never gets a side of 0.
std::optional<PreviewSize> FitPreviewSize(int width, int height, int areaWidth, int areaHeight);

// The step a decoder that can scale while decoding (JPEG, by 1/2, 1/4 or 1/8) should divide a
// `width` x `height` picture by so that it is still at least `target`: the largest such step,
// or 1. The box filter takes it the rest of the way.
int ScaledDecodeStep(int width, int height, PreviewSize target);
// The picture's size at that step, each side rounded up as decoders do.
PreviewSize ScaledDecodeSize(int width, int height, PreviewSize target);

// The open panel's height: a quarter of the window's height when the window is maximized,
// three tenths otherwise, truncated.
int PreviewPanelOpenHeight(int windowHeight, bool maximized);

// Where a drag of the panel's top edge ends: the panel never becomes lower than its toolbar
// row, and an open panel with room for a picture builds its preview again at the new size.
struct PreviewDragEnd {
    int height = 0;
    bool rebuild = false;
    bool operator==(const PreviewDragEnd&) const = default;
};
PreviewDragEnd PreviewPanelDragEnd(int draggedHeight, int toolbarRowHeight, bool open);

}  // namespace zendrik::results
