// The picture preview's speed on 24-megapixel JPEG photos (6000 x 4000): from a selection to the
// picture on screen through the panel, for photos stored plainly and progressively; the decode
// with and without JPEG's scaled decoding side by side; a quick run through 50 pictures (one
// every 30 ms, as a held arrow key moves) counting the decodes it starts; and the peak memory of
// this process.
// Not a test: run it by hand (build/bin/preview_speed [folder]) and read its table.

#include "results/qt/preview_graphic.h"
#include "results/qt/preview_panel.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <sys/resource.h>

using namespace zendrik::results;

namespace {

constexpr int kRuns = 9;
constexpr int kPictures = 50;
constexpr int kKeyRepeatMs = 30;

// A photo-like picture: smooth colour with grain, so that it compresses like a real one; stored
// progressively when asked.
QByteArray photo(int seed, bool progressive)
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 24 + seed * 40 + grain) & 0xFF, (y / 16 + grain) & 0xFF, ((x + y) / 40 + grain) & 0xFF);
        }
    }
    QBuffer buffer;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return buffer.data();
}

void writeOnce(const std::filesystem::path& path, const std::function<QByteArray()>& make)
{
    if (std::filesystem::exists(path))
        return;
    const QByteArray bytes = make();
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

bool showing(const PreviewPanel& panel)
{
    return panel.findChild<QLabel*>(QStringLiteral("PreviewImage"))->isVisible() &&
           !panel.findChild<QProgressBar*>(QStringLiteral("ImgLoadingPanel"))->isVisible();
}

// Runs the event loop, idle as the program would be, until the panel shows a picture or its icon.
void waitUntilShown(PreviewPanel& panel)
{
    QEventLoop loop;
    QObject::connect(&panel.builders(), &PreviewBuilders::builderEnded, &loop, [&] {
        if (showing(panel))
            loop.quit();
    });
    if (!showing(panel))
        loop.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : "/var/tmp/zendrik-preview-bench";
    std::filesystem::create_directories(folder);
    std::vector<QByteArray> paths;
    for (int i = 0; i < 2; ++i) {
        const auto path = folder / ("photo" + std::to_string(i) + ".jpg");
        writeOnce(path, [i] { return photo(i, false); });
        paths.push_back(QByteArray::fromStdString(path.string()));
    }
    // The first photo again, stored progressively.
    const auto progressivePath = folder / "photo0-progressive.jpg";
    writeOnce(progressivePath, [] { return photo(0, true); });
    const QByteArray progressive = QByteArray::fromStdString(progressivePath.string());
    std::vector<QByteArray> many;
    for (int i = 0; i < kPictures; ++i) {
        const auto link = folder / ("run" + std::to_string(i) + ".jpg");
        if (!std::filesystem::exists(link))
            std::filesystem::create_hard_link(paths[size_t(i % 2)].toStdString(), link);
        many.push_back(QByteArray::fromStdString(link.string()));
    }

    QWidget window;
    window.resize(1000, 700);
    auto* row = new QWidget(&window);
    row->setFixedHeight(25);
    auto* button = new QToolButton(row);
    auto* panel = new PreviewPanel(row, button, &window);
    auto* column = new QVBoxLayout(&window);
    column->addStretch(1);
    column->addWidget(panel);
    window.show();
    QApplication::processEvents();
    const QSize area = panel->findChild<QWidget*>(QStringLiteral("PreviewPanelBottomSubPanel"))->size();

    // Warm the file cache and the decoders once (with the picture the first run does not show).
    panel->RequestPreview(paths[1]);
    waitUntilShown(*panel);

    const auto showThrough = [&](const QByteArray& path) {
        return millisecondsOf([&] {
            panel->RequestPreview(path);
            waitUntilShown(*panel);
        });
    };
    std::vector<double> shown, shownProgressive, scaled, full;
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray& path = paths[size_t(run % 2)];
        shown.push_back(showThrough(path));
        shownProgressive.push_back(showThrough(progressive));
        scaled.push_back(millisecondsOf([&] { PreviewBitmap(LoadPreviewGraphic(path, area).image, area); }));
        full.push_back(millisecondsOf([&] {
            QImageReader reader(QString::fromUtf8(path));
            PreviewBitmap(reader.read(), area);
        }));
    }

    const int startedBefore = panel->builders().buildersStarted();
    QElapsedTimer lastKey;
    for (const QByteArray& path : many) {
        panel->RequestPreview(path);
        QEventLoop pause;
        QTimer::singleShot(kKeyRepeatMs, &pause, &QEventLoop::quit);
        pause.exec();
        lastKey.start();
    }
    waitUntilShown(*panel);
    const double afterLast = double(lastKey.nsecsElapsed()) / 1e6 + kKeyRepeatMs;

    std::printf("preview area %dx%d, %d runs, medians\n", area.width(), area.height(), kRuns);
    std::printf("%-46s %9.1f ms\n", "selection to picture shown (panel)", median(shown));
    std::printf("%-46s %9.1f ms\n", "the same, progressive photo (panel)", median(shownProgressive));
    std::printf("%-46s %9.1f ms\n", "load and scale, scaled JPEG decoding", median(scaled));
    std::printf("%-46s %9.1f ms\n", "load and scale, full decoding", median(full));
    std::printf("%-46s %9.2f\n", "ratio scaled / full", median(scaled) / median(full));
    std::printf("%-46s %9d\n", "50 pictures, one every 30 ms: decodes started",
                panel->builders().buildersStarted() - startedBefore);
    std::printf("%-46s %9.1f ms\n", "50 pictures: last selection to picture shown", afterLast);
    std::printf("%-46s %9.1f MiB\n", "peak memory, this process", peakMiB());
    return 0;
}
