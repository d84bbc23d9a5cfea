#pragma once
// Decoding a picture with Qt's own readers (and the image-format plugins), bounded in memory,
// at a reduced size where the format can decode that way.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

namespace zendrik::results {

// `bytes` as `format` ("png", "tiff", ...), for a preview area of `area`. A null image on
// failure, with the reason in `message`.
QImage ReadWithQt(const QByteArray& bytes, const char* format, QSize area, std::string& message);

}  // namespace zendrik::results
