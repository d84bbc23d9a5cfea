#include "qt_picture_reader.h"

#include "preview_size.h"

#include <QIODevice>
#include <QImageReader>

#include <cstring>

namespace zendrik::results {

namespace {

constexpr int kAllocationLimitMiB = 160;
// Decoders that scale while decoding may take larger pictures than those that make every pixel.
constexpr qint64 kMaxScaledPixels = qint64(128) << 20;
constexpr qint64 kMaxPixels = qint64(40) << 20;

// Bytes for a decoder that remembers whether it asked for more than there are: a complete
// picture never needs to, so a decoder that does has met a truncated file. A read fails once
// the picture is no longer wanted, which ends the decoder early. (Not a QBuffer: decoders take
// a QBuffer's bytes directly, past any device call.)
class EndWatchingDevice : public QIODevice {
public:
    EndWatchingDevice(const QByteArray& bytes, const std::function<bool()>& stillWanted)
        : bytes_(bytes),
          stillWanted_(stillWanted)
    {
        open(ReadOnly | Unbuffered);
    }
    bool readPastEnd() const { return readPastEnd_; }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (!stillWanted_())
            return -1;
        const qint64 count = qMin(maxSize, bytes_.size() - pos());
        if (maxSize > 0 && count <= 0)
            readPastEnd_ = true;
        if (count <= 0)
            return 0;
        memcpy(data, bytes_.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes_;
    const std::function<bool()>& stillWanted_;
    bool readPastEnd_ = false;
};

QImage failed(std::string& message, const QString& reason)
{
    message = reason.toStdString();
    return {};
}

}  // namespace

QImage ReadWithQt(const QByteArray& bytes, const char* format, bool cutShortFails, QSize area,
                  const std::function<bool()>& stillWanted, std::string& message)
{
    EndWatchingDevice device(bytes, stillWanted);
    QImageReader reader(&device, format);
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
    if (cutShortFails && device.readPastEnd())
        return failed(message, QStringLiteral("The picture file is cut short"));
    return image;
}

}  // namespace zendrik::results
