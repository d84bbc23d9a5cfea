#pragma once
// Decoding JPEG pictures for the preview with libjpeg, within a fixed budget of the decoder's own
// working memory, which a progressive or CMYK picture fills as it really does whatever size it is
// decoded at. The picture is decoded at the smallest of JPEG's scales (1/8, 1/4, 1/2) that still
// covers the preview; an eighth needs only the first coefficient of each block, so a progressive
// file is read only as far as its scans give those. Comments and application data are never
// kept.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

namespace zendrik::results {

// `bytes` as a JPEG picture for a preview area of `area`; a null image on failure (a file cut
// short included), with the reason in `message`.
QImage ReadJpeg(const QByteArray& bytes, QSize area, std::string& message);

}  // namespace zendrik::results
