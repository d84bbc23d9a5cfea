#pragma once
// The picture helpers of the preview, run on a builder thread: loading a file as a picture,
// chosen by its extension, and making the bitmap the panel shows.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <string>

namespace zendrik::results {

struct PreviewGraphic {
    QImage image;                     // null when the file could not be loaded as a picture
    std::string message = "Unknown";  // why not
};

// The file at `path` (bytes) as a picture for a preview area of `area`; `stillWanted` is asked
// while reading, and a false answer ends the load as a failure.
PreviewGraphic LoadPreviewGraphic(const QByteArray& path, QSize area, const std::function<bool()>& stillWanted);

// `picture` scaled to `width` x `height` with the box filter, or with a plain stretch when that
// fails.
QImage StretchPreviewGraphic(int width, int height, const QImage& picture);

// The bitmap the panel shows for `picture` in an area of `area`: scaled down to fit, or the
// picture at its own size when it fits.
QImage PreviewBitmap(const QImage& picture, QSize area);

}  // namespace zendrik::results
