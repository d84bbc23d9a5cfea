#include "results/qt/magick_picture_reader.h"

#include <Magick++.h>

#include <cstdio>
#include <mutex>

namespace zendrik::results {

namespace {

constexpr MagickCore::MagickSizeType kMiB = 1 << 20;
constexpr size_t kMaxSide = 16384;
constexpr size_t kMaxPixels = size_t(32) << 20;  // 256 MiB of 16-bit RGBA

// Limits for every picture: memory and mapped memory bounded, never a pixel cache on disk, no
// side longer than 16,384 pixels. (Its running-time limit is left alone: it counts from the
// process's first picture and ends the whole process when reached.)
void prepareMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::memory(256 * kMiB);
        Magick::ResourceLimits::map(512 * kMiB);
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::width(kMaxSide);
        Magick::ResourceLimits::height(kMaxSide);
        Magick::ResourceLimits::area(kMaxPixels);
        Magick::ResourceLimits::thread(1);
    });
}

// An image that reads with `coder` alone, and throws on every complaint. The coder is set in the
// read's settings themselves: named as "PCX:", it would be looked up as a file first, and a file
// of that name in the current folder would hide it.
Magick::Image reading(const char* coder, bool firstSceneOnly)
{
    Magick::Image image;
    image.quiet(false);
    MagickCore::ImageInfo* settings = image.imageInfo();
    std::snprintf(settings->magick, sizeof settings->magick, "%s", coder);
    settings->affirm = MagickCore::MagickTrue;
    if (firstSceneOnly) {
        image.subImage(0);
        image.subRange(1);
    }
    return image;
}

}  // namespace

QImage ReadWithMagick(const QByteArray& bytes, const char* coder, bool firstSceneOnly, std::string& message)
{
    prepareMagick();
    try {
        const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
        // The header alone first: a picture too large is refused before any pixel is made.
        Magick::Image probe = reading(coder, firstSceneOnly);
        probe.ping(blob);
        if (probe.columns() == 0 || probe.rows() == 0 || probe.columns() > kMaxSide || probe.rows() > kMaxSide ||
            probe.columns() * probe.rows() > kMaxPixels) {
            message = "The picture is too large";
            return {};
        }
        Magick::Image image = reading(coder, firstSceneOnly);
        image.read(blob);
        image.colorSpace(Magick::sRGBColorspace);  // Photo CD's YCC, a print file's CMYK
        QImage result(int(image.columns()), int(image.rows()), QImage::Format_ARGB32);
        if (result.isNull() || result.bytesPerLine() != result.width() * 4) {
            message = "Out of memory";
            return {};
        }
        image.write(0, 0, image.columns(), image.rows(), "BGRA", Magick::CharPixel, result.bits());
        return result;
    } catch (const std::exception& error) {  // Magick::Exception, std::bad_alloc
        message = error.what();
        return {};
    }
}

}  // namespace zendrik::results
