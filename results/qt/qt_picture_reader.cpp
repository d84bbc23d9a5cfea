#include "results/qt/qt_picture_reader.h"

#include "results/core/preview_size.h"

#include <QBuffer>
#include <QImageReader>

namespace zendrik::results {

namespace {

constexpr int kAllocationLimitMiB = 160;
// Decoders that scale while decoding may take larger pictures than those that make every pixel.
constexpr qint64 kMaxScaledPixels = qint64(128) << 20;
constexpr qint64 kMaxPixels = qint64(40) << 20;

QImage failed(std::string& message, const QString& reason)
{
    message = reason.toStdString();
    return {};
}

}  // namespace

QImage ReadWithQt(const QByteArray& bytes, const char* format, QSize area, std::string& message)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, format);
    // That format's reader alone: none is chosen by the bytes, and no other plugin is loaded.
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kAllocationLimitMiB);
    const QSize size = reader.size();
    const bool scales = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (size.isValid() && qint64(size.width()) * size.height() > (scales ? kMaxScaledPixels : kMaxPixels))
        return failed(message, QStringLiteral("The picture is too large"));
    if (size.isValid() && scales) {
        if (const auto fit = FitPreviewSize(size.width(), size.height(), area.width(), area.height())) {
            const PreviewSize decoded = ScaledDecodeSize(size.width(), size.height(), *fit);
            reader.setScaledSize(QSize(decoded.width, decoded.height));
        }
    }
    const QImage image = reader.read();
    if (image.isNull())
        return failed(message, reader.errorString());
    return image;
}

}  // namespace zendrik::results
