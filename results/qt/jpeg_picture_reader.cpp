#include "results/qt/jpeg_picture_reader.h"

#include "results/core/preview_size.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace zendrik::results {

namespace {

// A progressive photo of 44 megapixels in full colour, or of 89 with its colours at half
// resolution: the decoder holds the coefficients of the whole picture.
constexpr long kMaxWorkingBytes = 256L << 20;
constexpr qint64 kMaxPixels = qint64(128) << 20;
constexpr qint64 kMaxBitmapBytes = qint64(160) << 20;

// Errors leave the decoder with a jump back to the reading; a warning that the data ran out
// marks the file as cut short (the decoder would pad the picture with grey).
struct DecoderErrors : jpeg_error_mgr {
    std::jmp_buf leave;
    char message[JMSG_LENGTH_MAX] = {};
    bool cutShort = false;
};

[[noreturn]] void leaveDecoder(j_common_ptr decoder)
{
    auto* errors = static_cast<DecoderErrors*>(decoder->err);
    errors->format_message(decoder, errors->message);
    std::longjmp(errors->leave, 1);
}

void noteWarning(j_common_ptr decoder, int level)
{
    if (level < 0 && decoder->err->msg_code == JWRN_JPEG_EOF)
        static_cast<DecoderErrors*>(decoder->err)->cutShort = true;
}

// The JPEG scale, as its denominator, that a picture of `width` x `height` is decoded at for
// `area`.
unsigned scaleFor(int width, int height, QSize area)
{
    const auto fit = FitPreviewSize(width, height, area.width(), area.height());
    return fit ? unsigned(ScaledDecodeStep(width, height, *fit)) : 1;
}

// Whether every channel's first coefficient, all an eighth is made of, is known but for at most
// its last bit: a block's colour off by less than a quantisation step. Encoders send them so in
// their first scan and refine them only after most of the detail.
bool firstCoefficientsKnown(const jpeg_decompress_struct& decoder)
{
    for (int c = 0; c < decoder.num_components; ++c)
        if (decoder.coef_bits[c][0] < 0 || decoder.coef_bits[c][0] > 1)
            return false;
    return true;
}

// CMYK as the usual writers store it, inverted: the ink left is the light let through.
void cmykToRgb(const JSAMPLE* cmyk, QRgb* rgb, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        rgb[x] = qRgb(k * cmyk[0] / 255, k * cmyk[1] / 255, k * cmyk[2] / 255);
    }
}

void readLines(jpeg_decompress_struct& decoder, QImage& image)
{
    // A CMYK row goes through the decoder's own memory, freed with it even when it leaves by its
    // jump.
    const bool cmyk = decoder.out_color_space == JCS_CMYK;
    JSAMPARRAY inks = cmyk ? decoder.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                                       decoder.output_width * 4, 1)
                           : nullptr;
    while (decoder.output_scanline < decoder.output_height) {
        const int y = int(decoder.output_scanline);
        JSAMPROW row = cmyk ? inks[0] : image.scanLine(y);
        jpeg_read_scanlines(&decoder, &row, 1);
        if (cmyk)
            cmykToRgb(inks[0], reinterpret_cast<QRgb*>(image.scanLine(y)), decoder.output_width);
    }
}

// The pixels, once the header is read; false with `message` set when the picture is refused.
bool decode(jpeg_decompress_struct& decoder, QSize area, QImage& image, std::string& message)
{
    if (qint64(decoder.image_width) * decoder.image_height > kMaxPixels) {
        message = "The picture is too large";
        return false;
    }
    decoder.scale_num = 1;
    decoder.scale_denom = scaleFor(int(decoder.image_width), int(decoder.image_height), area);
    QImage::Format format = QImage::Format_RGB32;
    if (decoder.jpeg_color_space == JCS_GRAYSCALE) {
        decoder.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
    } else if (decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK) {
        decoder.out_color_space = JCS_CMYK;
    } else {
        decoder.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    }
    decoder.buffered_image = jpeg_has_multiple_scans(&decoder) && decoder.progressive_mode && decoder.scale_denom == 8;
    decoder.do_block_smoothing = FALSE;
    jpeg_start_decompress(&decoder);
    if (qint64(decoder.output_width) * decoder.output_height * 4 > kMaxBitmapBytes) {
        message = "The picture is too large";
        return false;
    }
    image = QImage(int(decoder.output_width), int(decoder.output_height), format);
    if (image.isNull()) {
        message = "Out of memory";
        return false;
    }
    if (!decoder.buffered_image) {
        readLines(decoder, image);
        return true;
    }
    int status = JPEG_SUSPENDED;
    do
        status = jpeg_consume_input(&decoder);
    while (status != JPEG_REACHED_EOI && !(status == JPEG_SCAN_COMPLETED && firstCoefficientsKnown(decoder)));
    jpeg_start_output(&decoder, decoder.input_scan_number);
    readLines(decoder, image);
    jpeg_finish_output(&decoder);
    return true;
}

// Runs the decoder over `bytes` into `image`. The decoder leaves by a jump on every error, so
// this frame holds nothing that needs its destructor run: the image is the caller's, and the
// decoder's memory goes with jpeg_destroy_decompress.
bool decodeAll(const QByteArray& bytes, QSize area, QImage& image, std::string& message)
{
    jpeg_decompress_struct decoder{};
    DecoderErrors errors;
    decoder.err = jpeg_std_error(&errors);
    errors.error_exit = leaveDecoder;
    errors.emit_message = noteWarning;
    if (setjmp(errors.leave)) {
        jpeg_destroy_decompress(&decoder);
        message = errors.message;
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = kMaxWorkingBytes;  // beyond it the decoder fails
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&decoder, TRUE);
    const bool decoded = decode(decoder, area, image, message);
    jpeg_destroy_decompress(&decoder);
    if (decoded && errors.cutShort) {
        message = "The picture file is cut short";
        return false;
    }
    return decoded;
}

}  // namespace

QImage ReadJpeg(const QByteArray& bytes, QSize area, std::string& message)
{
    QImage image;
    if (!decodeAll(bytes, area, image, message))
        return {};
    return image;
}

}  // namespace zendrik::results
