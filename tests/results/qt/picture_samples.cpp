/*
 * Each function builds the bytes of one picture file in memory and returns them, so a caller can
 * hand them to a decoder or write them to disk. Except for QtPicture, which leaves the encoding to
 * Qt, they assemble the headers by hand from small append helpers that fix the byte order:
 * big-endian for PNG and SGI, little-endian for the metafile, CUT and EPS. Sizes go into the
 * headers as given and are not checked against the pixel data, which lets ZeroPng and SgiHeader
 * claim far more than they hold. No state is shared between calls.
 */
#include "picture_samples.h"

#include <QBuffer>
#include <QImage>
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

// The length field counts only the data, while the CRC covers the type and the data together, so
// both are joined first and the sum is taken over the joined bytes.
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
    const std::vector<Bytef> row(size_t(width) + 1, 0);
    std::vector<Bytef> chunk(1 << 16);
    QByteArray out;
    // One pass more than there are rows: the last one gives no input and asks zlib to finish. With
    // 4 rows the loop runs 5 times; without the fifth the stream would lack its end.
    for (int y = 0; y <= rows; ++y) {
        const bool last = y == rows;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        // A completely filled output buffer means zlib may hold more, so the same call repeats
        // until some space is left over.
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

QByteArray ZeroPng(QSize size, int rows)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header;
    appendBig32(header, quint32(size.width()));
    appendBig32(header, quint32(size.height()));
    header.append("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no interlace
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", zeroRows(size.width(), rows));
    appendPngChunk(png, "IEND", {});
    return png;
}

QByteArray RectangleMetafile(QSize size, QColor colour)
{
    const auto w = qint16(size.width());
    const auto h = qint16(size.height());
    QByteArray records;
    const auto record = [&records](quint16 function, std::initializer_list<qint16> parameters) {
        // A record's size is counted in 16-bit words and includes its own three words of size and
        // function: two parameters give 5.
        appendLittle(records, quint32(3 + parameters.size()));
        appendLittle(records, function);
        for (qint16 p : parameters)
            appendLittle(records, p);
    };
    record(0x020B, {0, 0});  // window origin
    record(0x020C, {h, w});  // window extent
    // Red sits in the lowest byte. (220, 20, 30) becomes 0x1E14DC, stored as the low word 0x14DC
    // and then the high word 0x001E.
    const quint32 rgb = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    record(0x02FC, {0, qint16(rgb & 0xFFFF), qint16(rgb >> 16), 0});  // solid brush
    record(0x012D, {0});                                              // select it
    record(0x041B, {h, w, 0, 0});                                     // rectangle
    record(0x0000, {});                                               // end
    QByteArray placeable;
    appendLittle(placeable, quint32(0x9AC6CDD7));
    for (qint16 field : {qint16(0), qint16(0), qint16(0), w, h, qint16(72)})
        appendLittle(placeable, field);
    appendLittle(placeable, quint32(0));
    // The checksum is the XOR of the ten 16-bit words before it, so it must be computed once all
    // other fields are in place.
    quint16 checksum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    appendLittle(placeable, checksum);
    QByteArray header;
    appendLittle(header, quint16(1));
    appendLittle(header, quint16(9));
    appendLittle(header, quint16(0x0300));
    // Size in words of this 18-byte header and the records, without the placeable part: (18 + 62)
    // / 2 = 40.
    appendLittle(header, quint32((18 + records.size()) / 2));
    appendLittle(header, quint16(1));
    // The longest record in words: the brush and the rectangle have four parameters each, 3 + 4 =
    // 7.
    appendLittle(header, quint32(7));
    appendLittle(header, quint16(0));
    return placeable + header + records;
}

QByteArray GreyCut(QSize size, int level)
{
    QByteArray cut;
    for (qint16 field : {qint16(size.width()), qint16(size.height()), qint16(0)})
        appendLittle(cut, field);
    // Each line: its length, then runs of up to 127 pixels, then 0.
    QByteArray line;
    // A width of 40 gives one run, 0xA8 and the level; 200 gives runs of 127 and 73.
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
    // Offsets count from the file's start. The header takes 4 + 6 * 4 + 2 = 30 bytes, so the
    // PostScript begins at 30 and the TIFF right behind it; the zero pair says there is no
    // metafile.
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
    // Pads the 12 bytes written so far to the fixed header length of 512.
    sgi.append(QByteArray(512 - sgi.size(), '\0'));
    return sgi;
}

}  // namespace zendrik::test
