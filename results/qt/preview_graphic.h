#pragma once
// The picture helpers of the preview, run in a decoder process: loading a file as a picture,
// chosen by its extension, and making the bitmap the panel shows.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

namespace zendrik::results {

struct PreviewGraphic {
    QImage image;                     // null when the file could not be loaded as a picture
    std::string message = "Unknown";  // why not
};

// The file at `path` (bytes) as a picture for a preview area of `area`.
PreviewGraphic LoadPreviewGraphic(const QByteArray& path, QSize area);

// `picture` scaled to `width` x `height` with the box filter, or with a plain stretch when that
// fails.
QImage StretchPreviewGraphic(int width, int height, const QImage& picture);

// The bitmap the panel shows for `picture` in an area of `area`: scaled down to fit, or the
// picture at its own size when it fits.
QImage PreviewBitmap(const QImage& picture, QSize area);

}  // namespace zendrik::results
