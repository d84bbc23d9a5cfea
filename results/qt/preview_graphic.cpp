/*
 * Turns a file into the bitmap the preview shows, in two steps that the caller joins.
 * LoadPreviewGraphic reads the bytes, finds the format's row in kDecoders and hands the bytes to
 * the Qt or the ImageMagick reader; PreviewBitmap then scales the picture where FitPreviewSize
 * gives a size. A null image is the sign of failure, not the message, which starts out as
 * "Unknown".
 */
#include "preview_graphic.h"

#include "box_filter.h"
#include "eps_preview.h"
#include "magick_picture_reader.h"
#include "picture_file.h"
#include "preview_formats.h"
#include "preview_size.h"
#include "qt_picture_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace zendrik::results {

namespace {

constexpr size_t kMaxFileBytes = size_t(256) << 20;

// How each format is read: with one of Qt's readers or with one of ImageMagick's decoders;
// neither for the formats no library on the system reads.
struct Decoder {
    PictureFormat format;
    const char* qtFormat = nullptr;
    const char* magickCoder = nullptr;
    bool cutShortFails = false;  // the decoder pads a truncated picture instead of failing
    bool firstSceneOnly = true;  // Photo CD's scenes are its resolutions, the first the smallest
};

// Searched by format, the first match winning; a format without a row is reported as unsupported.
// The values follow the order of Decoder's fields, so the last `false` of PhotoCd is
// firstSceneOnly. A row without qtFormat goes to ReadWithMagick and therefore needs a magickCoder.
constexpr Decoder kDecoders[] = {
    {PictureFormat::Bitmap, "bmp"},
    {PictureFormat::Icon, "ico"},
    {PictureFormat::Metafile, nullptr, "WMF"},
    {PictureFormat::Jpeg, "jpeg", nullptr, true},
    {PictureFormat::Targa, nullptr, "TGA"},
    {PictureFormat::Tiff, "tiff"},
    {PictureFormat::Eps, "tiff"},  // the TIFF picture inside
    {PictureFormat::Pcx, nullptr, "PCX"},
    {PictureFormat::Rla, nullptr, "RLA"},
    {PictureFormat::Sgi, nullptr, "SGI"},
    {PictureFormat::Psd, nullptr, "PSD"},
    {PictureFormat::PortablePixmap, "ppm"},
    {PictureFormat::PhotoCd, nullptr, "PCD", false, false},
    {PictureFormat::Cut, nullptr, "CUT"},
    {PictureFormat::Png, "png"},
};

}  // namespace

PreviewGraphic LoadPreviewGraphic(const QByteArray& path, QSize area, const std::function<bool()>& stillWanted)
{
    PreviewGraphic graphic;
    PictureFileBytes file = ReadPictureFile(path.toStdString(), kMaxFileBytes, stillWanted);
    if (!file.error.empty()) {
        graphic.message = file.error;
        return graphic;
    }
    const PictureFormat format = PictureFormatOf(path.toStdString());
    const auto* decoder = std::find_if(std::begin(kDecoders), std::end(kDecoders),
                                       [format](const Decoder& d) { return d.format == format; });
    if (decoder == std::end(kDecoders)) {
        graphic.message = "Unsupported file format";
        return graphic;
    }
    std::string_view bytes = file.bytes;
    if (format == PictureFormat::Eps)
        bytes = EpsTiffPreview(bytes);
    // fromRawData does not copy, so `file` has to live until the reader below has returned.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    // ReadWithMagick is not given stillWanted, so this is the last point at which such a load can
    // stop early.
    if (!stillWanted())
        graphic.message = "No longer wanted";
    else if (decoder->qtFormat)
        graphic.image = ReadWithQt(data, decoder->qtFormat, decoder->cutShortFails, area, stillWanted, graphic.message);
    else
        graphic.image = ReadWithMagick(data, decoder->magickCoder, decoder->firstSceneOnly, graphic.message);
    return graphic;
}

QImage StretchPreviewGraphic(int width, int height, const QImage& picture)
{
    try {
        // Premultiplied, so that the colour of transparent pixels does not bleed into the averaged
        // edges. The format also has the four bytes per pixel that the uint32_t cast and the
        // division of bytesPerLine rely on.
        const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const std::vector<uint32_t> pixels = BoxFilterResample(reinterpret_cast<const uint32_t*>(source.constBits()),
                                                               source.width(), source.height(),
                                                               int(source.bytesPerLine() / 4), width, height);
        QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
        if (!pixels.empty() && !result.isNull()) {
            // Copied row by row, as the pixels are packed without gaps: at a width of 300, row 2
            // starts at pixel 600 and takes 1200 bytes.
            for (int y = 0; y < height; ++y)
                std::memcpy(result.scanLine(y), pixels.data() + size_t(y) * size_t(width), size_t(width) * 4);
            return result;
        }
    } catch (const std::bad_alloc&) {
    }
    // Reached when memory ran out, the filter gave no pixels or the result image could not be
    // made.
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage PreviewBitmap(const QImage& picture, QSize area)
{
    if (const auto fit = FitPreviewSize(picture.width(), picture.height(), area.width(), area.height()))
        return StretchPreviewGraphic(fit->width, fit->height, picture);
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace zendrik::results
