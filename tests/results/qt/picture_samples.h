#pragma once
// Picture files made by the tests themselves: with Qt's writers, with ImageMagick's, or byte by
// byte for the formats neither writes.

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace zendrik::test {

// A picture of one colour in a format Qt writes ("png", "jpeg", "bmp", "tiff", "ico", "ppm", ...).
QByteArray QtPicture(const char* format, QSize size, QColor colour, int quality = -1);
// A JPEG of one colour stored progressively.
QByteArray ProgressiveJpeg(QSize size, QColor colour);
// A PNG header claiming `size`, followed by `rows` of zero pixels compressed (8-bit grey), so a
// small file can claim an enormous picture.
QByteArray ZeroPng(QSize size, int rows);
// A 1 x 1 PNG (one grey pixel of 0) carrying `chunks` compressed text chunks before its pixels,
// each `inflatedBytes` long once inflated.
QByteArray TextChunkPng(int chunks, int inflatedBytes);
// A placeable Windows metafile drawing a filled rectangle of `size` (72 units per inch).
QByteArray RectangleMetafile(QSize size, QColor colour);
// A placeable metafile of `size` drawing `polygons` filled polygons of `points` corners each,
// every edge crossing the whole picture.
QByteArray ZigzagMetafile(QSize size, int polygons, int points);
// A progressive JPEG of `size` with `components` channels (4: CMYK) and nothing but its first
// scan, every block's DC difference 0: a small file whose decoder must hold a coefficient buffer
// of the whole picture.
QByteArray DcOnlyProgressiveJpeg(QSize size, int components);
// A Dr. Halo CUT picture of `size` in one grey level.
QByteArray GreyCut(QSize size, int level);
// An EPS file with a binary header whose page picture is `tiff`.
QByteArray EpsWithTiff(const QByteArray& tiff);
// An SGI header claiming `size` with no pixels after it.
QByteArray SgiHeader(QSize size);

}  // namespace zendrik::test
