// zendrik-preview-decoder: the preview bitmap of the file its standard input names, for the area
// it gives (see preview_decoder_process.h), written to standard output, under its own limits of
// address space and processor time. Its starter kills it when the picture is no longer wanted.

#include "results/qt/preview_decoder_process.h"
#include "results/qt/preview_graphic.h"
#include "base/files/unique_fd.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

using namespace zendrik;
using namespace zendrik::results;

namespace {

// Standard input to its end.
QByteArray wholeInput()
{
    QByteArray input;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return input;
        input.append(buffer, got);
    }
}

bool writeAll(int fd, const void* data, size_t size)
{
    const auto* from = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, from, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        from += put;
        size -= size_t(put);
    }
    return true;
}

void limit(int resource, rlim_t value)
{
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

}  // namespace

int main()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)  // their shadow memory alone is larger
    limit(RLIMIT_AS, kDecoderAddressSpace);
#endif
    // Its starter ends it when the budget is spent; this ends it should the starter be gone.
    limit(RLIMIT_CPU, rlim_t(std::chrono::ceil<std::chrono::seconds>(kDecodeTimeBudget).count()) + 1);
    // The bitmap leaves on a descriptor of its own: whatever a library prints goes to stderr.
    const UniqueFd out(dup(STDOUT_FILENO));
    dup2(STDERR_FILENO, STDOUT_FILENO);

    const QByteArray request = wholeInput();
    DecoderRequestHeader asked;
    if (size_t(request.size()) <= sizeof asked)
        return 2;
    std::memcpy(&asked, request.constData(), sizeof asked);
    const QSize area(asked.areaWidth, asked.areaHeight);
    QImage bitmap;
    try {
        const PreviewGraphic graphic = LoadPreviewGraphic(request.mid(sizeof asked), area);
        if (!graphic.image.isNull())
            bitmap = PreviewBitmap(graphic.image, area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } catch (const std::bad_alloc&) {  // out of address space: the null bitmap, and the icon stands in
    }
    const DecodedBitmapHeader header{bitmap.width(), bitmap.height()};
    const bool written = writeAll(out.Get(), &header, sizeof header) &&
                         writeAll(out.Get(), bitmap.constBits(), size_t(bitmap.sizeInBytes()));
    return written ? 0 : 1;
}
