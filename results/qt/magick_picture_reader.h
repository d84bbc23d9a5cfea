#pragma once
// Decoding the picture formats Qt has no reader for with ImageMagick, inside fixed limits of
// memory and size, and only ever with the decoder the caller names (the bytes cannot choose
// another, and no outside program is started).

#include <QByteArray>
#include <QImage>

#include <string>

namespace zendrik::results {

// `bytes` as ImageMagick's `coder` ("PCX", "SGI", ...); with `firstSceneOnly` the first picture
// of the file alone (a layered file's picture without its layers). A null image on failure or
// on any complaint of the decoder, with the reason in `message`.
QImage ReadWithMagick(const QByteArray& bytes, const char* coder, bool firstSceneOnly, std::string& message);

}  // namespace zendrik::results
