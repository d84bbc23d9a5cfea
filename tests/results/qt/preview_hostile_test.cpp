// Hostile picture files: absurd dimensions, a decompression bomb, a cut-short photo, a tiny PNG
// carrying gigabytes of text, a small progressive CMYK JPEG of 121 megapixels. Each is loaded in
// a child process whose address space is limited to 1 GiB, so a decoder that tried to make what
// these files claim would die there; each must instead end in its picture or in a failure (the
// preview shows the file type's icon) within a few dozen megabytes and a few seconds.

#include "tests/results/qt/picture_samples.h"
#include "results/qt/preview_graphic.h"
#include "tests/support/temp_folder.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

using namespace zendrik;
using namespace zendrik::results;

namespace {

constexpr rlim_t kAddressSpace = rlim_t(1) << 30;
constexpr rlim_t kCpuSeconds = 20;  // only so that a decoder stuck in a loop fails instead of hanging
const QSize kArea{1000, 200};
// Generous: what a decoder may take beyond what the test itself holds, and how long it may try.
constexpr long kMaxGrowthKiB = 128 * 1024;
constexpr std::chrono::seconds kMaxTime{5};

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

enum class Outcome { Failure, Picture };

struct ChildLoad {
    int exit = -1;  // 0 failed, 1 a picture came out, 128 + the signal that ended a decoder
    long growthKiB = 0;
    std::chrono::milliseconds time{};
};

long residentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Loads `path` in a child process under the limits.
ChildLoad loadInLimitedChild(const std::string& path)
{
    const long before = residentKiB();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const rlimit space{kAddressSpace, kAddressSpace};
        const rlimit cpu{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_AS, &space);
        setrlimit(RLIMIT_CPU, &cpu);
        const PreviewGraphic graphic = LoadPreviewGraphic(QByteArray::fromStdString(path), kArea);
        _exit(graphic.image.isNull() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss - before,
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)};
}

}  // namespace

TEST(HostilePictures, EndInAPictureOrAFailureWithinBoundedMemoryAndTime)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the limit allows";
#endif
    const test::TempFolder folder;
    const QByteArray photo = test::QtPicture("jpeg", {6000, 4000}, Qt::red, 100);
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
        Outcome outcome;
    };
    const Case cases[] = {
        {"huge.png",
         [] {
             return test::ZeroPng({100000, 100000}, 4);
         },
         Outcome::Failure},
        // 400 million zero pixels deflated into a few hundred kilobytes.
        {"bomb.png",
         [] {
             return test::ZeroPng({20000, 20000}, 20000);
         },
         Outcome::Failure},
        {"huge.sgi",
         [] {
             return test::SgiHeader({60000, 60000});
         },
         Outcome::Failure},
        {"huge.psd", hugePsd, Outcome::Failure},
        {"cut-short.jpg", [&] { return photo.left(photo.size() / 2); }, Outcome::Failure},
        // 1.2 MB holding 150 texts of 7.9 MB each once inflated: the pixel shows, the texts are
        // never inflated.
        {"texts.png", [] { return test::TextChunkPng(150, 7'900'000); }, Outcome::Picture},
        // Under 1 MB, but its decoder would hold 968 MB of coefficients whatever size it decoded at.
        {"cmyk.jpg",
         [] {
             return test::DcOnlyProgressiveJpeg({11000, 11000}, 4);
         },
         Outcome::Failure},
    };
    for (const Case& c : cases) {
        const auto path = folder.write(c.name, c.make().toStdString());
        const ChildLoad load = loadInLimitedChild(path.string());
        EXPECT_EQ(load.exit, c.outcome == Outcome::Picture ? 1 : 0) << c.name;
        EXPECT_LT(load.growthKiB, kMaxGrowthKiB) << c.name;
        EXPECT_LT(load.time, kMaxTime) << c.name;
    }
}
