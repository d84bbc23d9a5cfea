// Hostile picture files: absurd dimensions, a decompression bomb, a cut-short photo. Each is
// loaded in a child process whose address space is limited to 1 GiB, so a decoder that tried
// to make the pictures these files claim would die there; each must instead end in a failure
// (the preview shows the file type's icon).

#include "picture_samples.h"
#include "preview_graphic.h"
#include "temp_folder.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace zendrik;
using namespace zendrik::results;

namespace {

constexpr rlim_t kAddressSpace = rlim_t(1) << 30;
constexpr rlim_t kCpuSeconds = 20;  // only so that a decoder stuck in a loop fails instead of hanging
const QSize kArea{1000, 200};

QByteArray hugePsd()
{
    QByteArray psd("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03", 14);
    for (quint32 side : {30000u, 30000u}) {
        const quint32 big = qToBigEndian(side);
        psd.append(reinterpret_cast<const char*>(&big), 4);
    }
    psd.append("\x00\x08\x00\x03", 4);        // 8 bits, RGB
    psd.append(QByteArray(3 * 4 + 2, '\0'));  // empty sections, raw pixels
    return psd;
}

// Loads `path` in a child process under the limits; its exit code: 0 failed as it should, 1 a
// picture came out; a signal when the decoder ran into a limit.
int loadInLimitedChild(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit space{kAddressSpace, kAddressSpace};
        const rlimit cpu{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_AS, &space);
        setrlimit(RLIMIT_CPU, &cpu);
        const PreviewGraphic graphic = LoadPreviewGraphic(QByteArray::fromStdString(path), kArea, [] { return true; });
        _exit(graphic.image.isNull() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(HostilePictures, EndInAFailureWithinBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    const test::TempFolder folder;
    const QByteArray photo = test::QtPicture("jpeg", {6000, 4000}, Qt::red, 100);
    const std::pair<const char*, std::function<QByteArray()>> cases[] = {
        {"huge.png",
         [] {
             return test::ZeroPng({100000, 100000}, 4);
         }},
        // 400 million zero pixels deflated into a few hundred kilobytes.
        {"bomb.png",
         [] {
             return test::ZeroPng({20000, 20000}, 20000);
         }},
        {"huge.sgi",
         [] {
             return test::SgiHeader({60000, 60000});
         }},
        {"huge.psd", hugePsd},
        {"cut-short.jpg", [&] { return photo.left(photo.size() / 2); }},
    };
    for (const auto& [name, make] : cases) {
        const auto path = folder.write(name, make().toStdString());
        EXPECT_EQ(loadInLimitedChild(path.string()), 0) << name;
    }
}
