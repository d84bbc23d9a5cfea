#pragma once
// Decoding a picture with Qt's own readers (and the image-format plugins), bounded in memory,
// at a reduced size where the format can decode that way.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <string>

namespace zendrik::results {

// `bytes` as `format` ("jpeg", "tiff", ...), for a preview area of `area`. A null image on
// failure, with the reason in `message`. With `cutShortFails` a picture whose decoder ran out of
// bytes fails, for a decoder that would otherwise pad a truncated picture with grey. The decoder
// is stopped at its next read once `stillWanted` answers false.
QImage ReadWithQt(const QByteArray& bytes, const char* format, bool cutShortFails, QSize area,
                  const std::function<bool()>& stillWanted, std::string& message);

}  // namespace zendrik::results
