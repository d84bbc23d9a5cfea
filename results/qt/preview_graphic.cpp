/*
 * Turns a picture file into a bitmap for the preview area, in two steps that the caller joins.
 * LoadPreviewGraphic reads the file, finds the row for its format in kDecoders, lets that row's
 * preparation replace the bytes and calls its reader; a failure leaves a null image and a reason
 * in the message. PreviewBitmap then scales the picture through StretchPreviewGraphic when
 * FitPreviewSize gives a size, and otherwise only converts its pixel format.
 */
#include "results/qt/preview_graphic.h"

#include "results/core/box_filter.h"
#include "results/core/eps_preview.h"
#include "results/qt/jpeg_picture_reader.h"
#include "results/qt/magick_picture_reader.h"
#include "results/core/picture_file.h"
#include "results/core/png_chunks.h"
#include "results/core/preview_formats.h"
#include "results/core/preview_size.h"
#include "results/qt/qt_picture_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace zendrik::results {

namespace {

// 256 * 2^20 = 268,435,456 bytes, a quarter of the address space the decoder process allows
// itself, which must also hold the decoded pixels.
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// What of a file its decoder is given.
using Preparation = std::string (*)(std::string file);

std::string epsPicture(std::string file)
{
    // The parameter ends with this call, so the result has to be a string of its own.
    return std::string(EpsTiffPreview(file));  // the TIFF picture inside
}

struct Decoder;
// Reads the bytes a decoder is given for a preview area; a null image with the reason in
// `message` on failure.
using Reading = QImage (*)(const QByteArray& bytes, const Decoder& decoder, QSize area, std::string& message);

// How each format is read: with one of Qt's readers, with libjpeg or with one of ImageMagick's
// decoders; neither for the formats no library on the system reads.
struct Decoder {
    PictureFormat format;
    // Receives its own table row, so one function serves many formats that differ only in name or
    // scenes.
    Reading read;
    const char* name = nullptr;     // Qt's format, ImageMagick's coder
    Preparation prepare = nullptr;  // the whole file when none
    bool firstSceneOnly = true;     // Photo CD's scenes are its resolutions, the first the smallest
};

QImage withQt(const QByteArray& bytes, const Decoder& decoder, QSize area, std::string& message)
{
    return ReadWithQt(bytes, decoder.name, area, message);
}

QImage withLibjpeg(const QByteArray& bytes, const Decoder&, QSize area, std::string& message)
{
    return ReadJpeg(bytes, area, message);
}

// The area is not passed on: the picture comes back at the coder's size and PreviewBitmap does the
// scaling.
QImage withMagick(const QByteArray& bytes, const Decoder& decoder, QSize, std::string& message)
{
    return ReadWithMagick(bytes, decoder.name, decoder.firstSceneOnly, message);
}

// The search takes the first row that matches, so a format needs exactly one; a format without a
// row is reported as unsupported.
constexpr Decoder kDecoders[] = {
    {.format = PictureFormat::Bitmap, .read = withQt, .name = "bmp"},
    {.format = PictureFormat::Icon, .read = withQt, .name = "ico"},
    {.format = PictureFormat::Metafile, .read = withMagick, .name = "WMF"},
    {.format = PictureFormat::Jpeg, .read = withLibjpeg},
    {.format = PictureFormat::Targa, .read = withMagick, .name = "TGA"},
    {.format = PictureFormat::Tiff, .read = withQt, .name = "tiff"},
    {.format = PictureFormat::Eps, .read = withQt, .name = "tiff", .prepare = epsPicture},
    {.format = PictureFormat::Pcx, .read = withMagick, .name = "PCX"},
    {.format = PictureFormat::Rla, .read = withMagick, .name = "RLA"},
    {.format = PictureFormat::Sgi, .read = withMagick, .name = "SGI"},
    {.format = PictureFormat::Psd, .read = withMagick, .name = "PSD"},
    {.format = PictureFormat::PortablePixmap, .read = withQt, .name = "ppm"},
    {.format = PictureFormat::PhotoCd, .read = withMagick, .name = "PCD", .firstSceneOnly = false},
    {.format = PictureFormat::Cut, .read = withMagick, .name = "CUT"},
    {.format = PictureFormat::Png, .read = withQt, .name = "png", .prepare = PngPixelChunks},
};

}  // namespace

PreviewGraphic LoadPreviewGraphic(const QByteArray& path, QSize area)
{
    PreviewGraphic graphic;
    PictureFileBytes file = ReadPictureFile(path.toStdString(), kMaxFileBytes);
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
    // Moved in and assigned back, so a file near the size limit is not copied just to make the
    // call.
    if (decoder->prepare)
        file.bytes = decoder->prepare(std::move(file.bytes));
    // Wraps the bytes without copying them: file.bytes must stay alive and unchanged until the
    // reader returns, so any preparation has to come before this.
    const QByteArray data = QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size()));
    graphic.image = decoder->read(data, *decoder, area, graphic.message);
    return graphic;
}

QImage StretchPreviewGraphic(int width, int height, const QImage& picture)
{
    try {
        // Gives four bytes a pixel, as the filter's uint32_t input needs. In premultiplied form a
        // fully transparent pixel adds no colour when pixels are mixed.
        const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The row stride is passed in pixels: 400 bytes a line become 100.
        const std::vector<uint32_t> pixels = BoxFilterResample(reinterpret_cast<const uint32_t*>(source.constBits()),
                                                               source.width(), source.height(),
                                                               int(source.bytesPerLine() / 4), width, height);
        QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
        if (!pixels.empty() && !result.isNull()) {
            // The filtered rows lie without gaps, so at width 160 row 2 starts at pixel 320.
            // Widening to size_t before multiplying keeps the offset from overflowing an int.
            for (int y = 0; y < height; ++y)
                std::memcpy(result.scanLine(y), pixels.data() + size_t(y) * size_t(width), size_t(width) * 4);
            return result;
        }
    } catch (const std::bad_alloc&) {
    }
    // Reached when memory ran out, the filter returned nothing or the result image could not be
    // made. Qt's fast scaling is coarser, and its result need not be premultiplied ARGB, so a
    // caller that depends on that format converts it, as the decoder program does.
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage PreviewBitmap(const QImage& picture, QSize area)
{
    if (const auto fit = FitPreviewSize(picture.width(), picture.height(), area.width(), area.height()))
        return StretchPreviewGraphic(fit->width, fit->height, picture);
    // No size from FitPreviewSize means the picture keeps its own dimensions.
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace zendrik::results
