#pragma once
// Building a preview in a decoder process of its own. Decoders trust what a file claims, and
// some (ImageMagick's renderers) never stop before they are done; in a process of their own they
// run under a limit of address space and processor time, and the process is killed the moment
// its picture is no longer wanted or its time is up, wherever the decoder is. Only the finished
// bitmap, no larger than the preview area, comes back.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <functional>

namespace zendrik::results {

// The decoder program, beside the program that starts it.
inline constexpr const char* kDecoderProgram = "zendrik-preview-decoder";
// Every decode's budget, whatever the file claims: a picture not built by then shows its file
// type's icon.
inline constexpr std::chrono::milliseconds kDecodeTimeBudget{5000};
inline constexpr uint64_t kDecoderAddressSpace = uint64_t(1) << 30;

// What the decoder process reads on its standard input: this, then the path's bytes to the end.
// (Not its arguments: those anyone may read.)
struct DecoderRequestHeader {
    int32_t areaWidth = 0;
    int32_t areaHeight = 0;
};

// What the decoder process writes before the bitmap's pixels (32-bit premultiplied ARGB, row
// after row): 0 x 0 when the file could not be shown as a picture.
struct DecodedBitmapHeader {
    int32_t width = 0;
    int32_t height = 0;
};

// The preview bitmap of the file at `path` (bytes) for an area of `area`, built in a decoder
// process; a null image when the file could not be shown as a picture, when `stillWanted`
// (asked every few milliseconds) answers false, or when the budget is spent.
QImage BuildPreviewInDecoderProcess(const QByteArray& path, QSize area, const std::function<bool()>& stillWanted);

}  // namespace zendrik::results
