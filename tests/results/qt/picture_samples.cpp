/*
 * Builds small picture files in memory, either through Qt's image writers or by laying out
 * headers, chunks and records by hand. The handmade formats share the helpers that append numbers
 * in a fixed byte order, so the bytes do not depend on the machine. Both metafile pictures pass
 * their shape records to one function that wraps them in headers, and both handmade PNGs use the
 * same chunk writer and row deflater. Sizes are narrowed to the width of the format's field
 * without a check, so callers must pass values that fit. No state is kept between calls.
 */
#include "tests/results/qt/picture_samples.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace zendrik::test {

namespace {

void appendBig32(QByteArray& out, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&big), 4);
}

template <typename T>
void appendLittle(QByteArray& out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof(T));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. That is why the two are joined before the checksum is taken.
void appendPngChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBig32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    appendBig32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

// Deflates `rows` rows of zero pixels (each with its filter byte) without holding them all.
QByteArray zeroRows(int width, int rows)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    // One filter byte and one byte per 8-bit grey pixel. Filter 0 means the row is stored
    // unfiltered, so the same buffer serves for each row.
    const std::vector<Bytef> row(size_t(width) + 1, 0);
    std::vector<Bytef> chunk(1 << 16);
    QByteArray out;
    // Runs one round more than there are rows. The extra round has no input and only tells zlib to
    // finish, so even zero rows give a complete stream.
    for (int y = 0; y <= rows; ++y) {
        const bool last = y == rows;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer may mean that zlib holds more, so it is called again until it
        // leaves room. Without the loop, output beyond 64 KiB in one round would be left behind.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<const char*>(chunk.data()), qsizetype(chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// Appends one metafile record: its size in words, its function, its parameters.
void appendRecord(QByteArray& records, quint16 function, const std::vector<qint16>& parameters)
{
    // The size counts itself (two words) and the function (one word) as well as the parameters. A
    // record with two parameters is 5 words, or 10 bytes.
    appendLittle(records, quint32(3 + parameters.size()));
    appendLittle(records, function);
    for (qint16 p : parameters)
        appendLittle(records, p);
}

// A placeable metafile of `size` (72 units per inch) whose window is the picture and whose brush
// is `colour`, drawing `shapes`.
QByteArray placeableMetafile(QSize size, QColor colour, const QByteArray& shapes)
{
    const auto w = qint16(size.width());
    const auto h = qint16(size.height());
    QByteArray records;
    appendRecord(records, 0x020B, {0, 0});  // window origin
    // Metafile records hold their parameters in reverse order, so the height comes before the
    // width.
    appendRecord(records, 0x020C, {h, w});  // window extent
    const quint32 rgb = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    // The colour is split into two words, the low one first. For (220, 20, 30) the value is
    // 0x1E14DC, stored as 0x14DC and then 0x001E.
    appendRecord(records, 0x02FC, {0, qint16(rgb & 0xFFFF), qint16(rgb >> 16), 0});  // solid brush
    // The brush is the first object made, so its index is 0. It has to be selected before the
    // shapes are drawn, or they would be filled with the default brush.
    appendRecord(records, 0x012D, {0});                                              // select it
    records += shapes;
    appendRecord(records, 0x0000, {});  // end
    QByteArray placeable;
    appendLittle(placeable, quint32(0x9AC6CDD7));
    for (qint16 field : {qint16(0), qint16(0), qint16(0), w, h, qint16(72)})
        appendLittle(placeable, field);
    appendLittle(placeable, quint32(0));
    // The checksum is the exclusive or of the ten 16-bit words before it, so it can only be taken
    // once the other 20 bytes are in place.
    quint16 checksum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    appendLittle(placeable, checksum);
    // Walks the records by their own size fields, doubling words into bytes. Each size is at least
    // 3, so the walk always moves on and ends exactly at the end of the buffer.
    quint32 largestRecord = 0;
    for (qsizetype at = 0; at < records.size();
         at += qsizetype(qFromLittleEndian<quint32>(records.constData() + at)) * 2)
        largestRecord = qMax(largestRecord, qFromLittleEndian<quint32>(records.constData() + at));
    QByteArray header;
    appendLittle(header, quint16(1));
    appendLittle(header, quint16(9));
    appendLittle(header, quint16(0x0300));
    // The file size in words covers the 18-byte standard header and the records, but not the
    // placeable header in front.
    appendLittle(header, quint32((18 + records.size()) / 2));
    appendLittle(header, quint16(1));
    appendLittle(header, largestRecord);
    appendLittle(header, quint16(0));
    return placeable + header + records;
}

}  // namespace

QByteArray QtPicture(const char* format, QSize size, QColor colour, int quality)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return buffer.data();
}

QByteArray ProgressiveJpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    // The buffer is not opened here because QImageWriter opens a closed device for writing by
    // itself.
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return buffer.data();
}

QByteArray ZeroPng(QSize size, int rows)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    appendBig32(header, quint32(size.width()));
    appendBig32(header, quint32(size.height()));
    header.append("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no interlace
    appendPngChunk(png, "IHDR", header);
    // The row count is independent of the height in the header, so the file can hold far fewer
    // rows than it claims.
    appendPngChunk(png, "IDAT", zeroRows(size.width(), rows));
    appendPngChunk(png, "IEND", {});
    return png;
}

// The text is compressed once and the same bytes go into each chunk, so the cost of deflating does
// not grow with the number of chunks. qCompress puts a 4-byte length before the zlib stream, which
// PNG does not have, so those bytes are dropped.
QByteArray TextChunkPng(int chunks, int inflatedBytes)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    appendBig32(header, 1);
    appendBig32(header, 1);
    header.append("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no interlace
    appendPngChunk(png, "IHDR", header);
    // Keyword, its end, the compression method, then the text deflated.
    const QByteArray text = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(inflatedBytes, 'a')).mid(4);
    for (int i = 0; i < chunks; ++i)
        appendPngChunk(png, "zTXt", text);
    appendPngChunk(png, "IDAT", zeroRows(1, 1));
    appendPngChunk(png, "IEND", {});
    return png;
}

QByteArray RectangleMetafile(QSize size, QColor colour)
{
    QByteArray rectangle;
    // Bottom, right, top, left: the reverse order again.
    appendRecord(rectangle, 0x041B, {qint16(size.height()), qint16(size.width()), 0, 0});
    return placeableMetafile(size, colour, rectangle);
}

QByteArray ZigzagMetafile(QSize size, int polygons, int points)
{
    QByteArray shapes;
    for (int p = 0; p < polygons; ++p) {
        // Corners alternately at the left and the right edge, stepping down the picture.
        std::vector<qint16> corners{qint16(points)};
        for (int i = 0; i < points; ++i) {
            corners.push_back(qint16(i % 2 ? size.width() - 1 : 0));
            // Each corner is 7 rows below the last and wraps at the bottom, so the height must not
            // be 0. In a picture 5000 high, polygon 0 starts at rows 0, 7, 14, and its 4000
            // corners sweep the height more than five times. Adding the polygon's number shifts
            // each polygon down by one row.
            corners.push_back(qint16((i * 7 + p) % size.height()));
        }
        appendRecord(shapes, 0x0324, corners);  // polygon
    }
    return placeableMetafile(size, Qt::black, shapes);
}

QByteArray DcOnlyProgressiveJpeg(QSize size, int components)
{
    const auto segment = [](QByteArray& out, quint8 marker, const QByteArray& payload) {
        out += char(0xFF);
        out += char(marker);
        // A segment's length includes its own two bytes but not the marker.
        const quint16 length = qToBigEndian(quint16(payload.size() + 2));
        out.append(reinterpret_cast<const char*>(&length), 2);
        out += payload;
    };
    QByteArray jpeg("\xFF\xD8", 2);
    segment(jpeg, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));  // quantisation table 0: all 1
    QByteArray frame(1, 8);
    const quint16 sides[] = {qToBigEndian(quint16(size.height())), qToBigEndian(quint16(size.width()))};
    frame.append(reinterpret_cast<const char*>(sides), 4);
    frame += char(components);
    QByteArray scan(1, char(components));
    for (int c = 1; c <= components; ++c) {
        frame += char(c);
        frame += '\x11';  // no subsampling
        frame += '\0';    // quantisation table 0
        scan += char(c);
        scan += '\0';  // Huffman tables 0
    }
    segment(jpeg, 0xC2, frame);  // progressive
    // DC table 0 with one code, "0", for a difference of 0.
    segment(jpeg, 0xC4, QByteArray(1, '\0') + QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0'));
    segment(jpeg, 0xDA, scan + QByteArray("\x00\x00\x00", 3));  // DC only, first pass
    // One bit per block, each "0"; the last byte padded with ones.
    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8) * components;
    jpeg += QByteArray(qsizetype(blocks / 8), '\0');
    // The blocks left over take the high bits of one more byte. 7562500 blocks fill 945312 bytes
    // and leave 4, so the last byte is 0x0F: four zero codes, then four ones.
    if (blocks % 8)
        jpeg += char(0xFF >> (blocks % 8));
    return jpeg + QByteArray("\xFF\xD9", 2);
}

QByteArray GreyCut(QSize size, int level)
{
    QByteArray cut;
    for (qint16 field : {qint16(size.width()), qint16(size.height()), qint16(0)})
        appendLittle(cut, field);
    // Each line: its length, then runs of up to 127 pixels, then 0.
    QByteArray line;
    // The high bit marks a repeated pixel and the low seven bits hold the count, hence the limit
    // of 127. A width of 40 gives one run, 0xA8; a width of 300 gives runs of 127, 127 and 46.
    for (int left = size.width(); left > 0; left -= 127) {
        line += char(0x80 | qMin(left, 127));
        line += char(level);
    }
    line += '\0';
    for (int y = 0; y < size.height(); ++y) {
        appendLittle(cut, qint16(line.size()));
        cut += line;
    }
    return cut;
}

QByteArray EpsWithTiff(const QByteArray& tiff)
{
    const QByteArray postScript("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 30\nshowpage\n");
    QByteArray eps("\xC5\xD0\xD3\xC6", 4);
    // Offset and length of the PostScript, of an absent metafile and of the TIFF. The header is 4
    // + 6 * 4 + 2 = 30 bytes, where the PostScript starts; with its 58 bytes the TIFF begins at
    // 88.
    const quint32 fields[] = {30, quint32(postScript.size()),      0,
                              0,  quint32(30 + postScript.size()), quint32(tiff.size())};
    for (quint32 field : fields)
        appendLittle(eps, field);
    appendLittle(eps, quint16(0xFFFF));  // no checksum
    return eps + postScript + tiff;
}

QByteArray SgiHeader(QSize size)
{
    QByteArray sgi;
    const auto big16 = [&sgi](quint16 v) {
        const quint16 big = qToBigEndian(v);
        sgi.append(reinterpret_cast<const char*>(&big), 2);
    };
    big16(474);
    sgi.append("\x00\x01", 2);  // uncompressed, one byte a channel
    big16(3);
    big16(quint16(size.width()));
    big16(quint16(size.height()));
    big16(3);
    // The fields so far take 12 bytes, and an SGI header is always 512 long, so 500 zeros follow.
    sgi.append(QByteArray(512 - sgi.size(), '\0'));
    return sgi;
}

}  // namespace zendrik::test
