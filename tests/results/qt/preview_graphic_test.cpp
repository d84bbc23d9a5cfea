// Loading files as pictures for the preview: every extension it reads, made here by the test
// with Qt's writers, ImageMagick's or byte by byte, decodes to the picture that was written,
// whatever lies in the current folder; everything else fails with its reason; the bitmap is
// scaled down with the box filter.

#include "tests/results/qt/picture_samples.h"
#include "results/qt/preview_graphic.h"
#include "tests/support/temp_folder.h"

#include <Magick++.h>
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

using namespace zendrik;
using namespace zendrik::results;
using namespace zendrik::test;

namespace {

constexpr QSize kSize{40, 30};
const QColor kRed(220, 20, 30);
const QColor kGrey(200, 200, 200);
// Larger than any sample, the 768 x 512 Photo CD included, so that none needs shrinking and sizes
// can be compared exactly.
const QSize kLargeArea{1000, 1000};

// The callback changes the image before it is encoded, which is how a sample gets its palette,
// compression or colour space. Magick must have been initialised by the calling test.
QByteArray magickPicture(const char* coder, const std::function<void(Magick::Image&)>& prepare = {})
{
    Magick::Image image(Magick::Geometry(size_t(kSize.width()), size_t(kSize.height())),
                        Magick::Color("rgb(220,20,30)"));
    if (prepare)
        prepare(image);
    image.magick(coder);
    Magick::Blob blob;
    image.write(&blob);
    // Copies the bytes, since the blob ends with this function.
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

// One file to write and what must come out of it. The extension in the name chooses how it is
// read, and the tolerance is the largest difference allowed in a single colour channel, because
// lossy formats do not return the exact colour.
struct Sample {
    const char* name;
    std::function<QByteArray()> make;
    QSize size;
    QColor colour;
    int tolerance = 6;
};

// Only describes the samples. No picture is encoded until a test calls its make function, so a
// failing encoder is reported under the name of its sample.
std::vector<Sample> samples()
{
    // The inner lambda copies the pointer, not the text, so the format must be a string literal or
    // something else that outlives the list.
    const auto qt = [](const char* format) { return [format] { return QtPicture(format, kSize, kRed); }; };
    const auto magick = [](const char* coder) { return [coder] { return magickPicture(coder); }; };
    return {
        {"a.bmp", qt("bmp"), kSize, kRed},
        {"a.dib", qt("bmp"), kSize, kRed},
        {"a.rle",
         [] {
             return magickPicture("BMP3", [](Magick::Image& i) {
                 // Run-length compression in a BMP works on palette indexes, so the image needs a
                 // palette first.
                 i.type(Magick::PaletteType);
                 i.compressType(Magick::RLECompression);
             });
         },
         kSize, kRed},
        {"a.ico", qt("ico"), kSize, kRed},
        {"a.wmf", [] { return RectangleMetafile(kSize, kRed); }, kSize, kRed},
        {"a.jfif", qt("jpeg"), kSize, kRed},
        {"a.jpg", qt("jpeg"), kSize, kRed},
        {"a.jpe", qt("jpeg"), kSize, kRed},
        {"A.JPEG", qt("jpeg"), kSize, kRed},
        {"progressive.jpg", [] { return ProgressiveJpeg(kSize, kRed); }, kSize, kRed},
        {"cmyk.jpg",
         [] { return magickPicture("JPEG", [](Magick::Image& i) { i.colorSpace(Magick::CMYKColorspace); }); }, kSize,
         kRed},
        {"grey.jpg",
         [] {
             // QtPicture draws into an RGB image. This one is 8-bit grey from the start, so the
             // JPEG is written with a single channel.
             QImage grey(kSize, QImage::Format_Grayscale8);
             grey.fill(kGrey);
             QBuffer buffer;
             grey.save(&buffer, "jpeg");
             return buffer.data();
         },
         kSize, kGrey},
        {"a.win", magick("TGA"), kSize, kRed},
        {"a.vst", magick("TGA"), kSize, kRed},
        {"a.vda", magick("TGA"), kSize, kRed},
        {"a.tga", magick("TGA"), kSize, kRed},
        {"a.icb", magick("TGA"), kSize, kRed},
        {"a.tiff", qt("tiff"), kSize, kRed},
        {"a.tif", qt("tiff"), kSize, kRed},
        {"a.fax",
         [] {
             return magickPicture("TIFF", [](Magick::Image& i) {
                 // Group 4 compression stores only black and white. The red is dark enough to turn
                 // black, hence the expected colour below.
                 i.type(Magick::BilevelType);
                 i.compressType(Magick::Group4Compression);
             });
         },
         kSize, Qt::black},
        {"a.eps", [] { return EpsWithTiff(QtPicture("tiff", kSize, kRed)); }, kSize, kRed},
        {"a.pcx", magick("PCX"), kSize, kRed},
        {"a.pcc", magick("PCX"), kSize, kRed},
        {"a.scr", magick("PCX"), kSize, kRed},
        {"a.sgi", magick("SGI"), kSize, kRed},
        {"a.rgba", magick("SGI"), kSize, kRed},
        {"a.rgb", magick("SGI"), kSize, kRed},
        {"a.bw", magick("SGI"), kSize, kRed},
        {"a.psd", magick("PSD"), kSize, kRed},
        {"a.pdd", magick("PSD"), kSize, kRed},
        {"a.ppm", qt("ppm"), kSize, kRed},
        {"a.pgm", [] { return QtPicture("pgm", kSize, kGrey); }, kSize, kGrey},
        {"a.pbm", [] { return QtPicture("pbm", kSize, Qt::black); }, kSize, Qt::black},
        // Photo CD keeps its own base size and its own colour space: a redder than red.
        {"a.pcd", magick("PCD"), {768, 512}, kRed, 40},
        {"a.cut", [] { return GreyCut(kSize, 200); }, kSize, kGrey},
        {"a.png", qt("png"), kSize, kRed},
    };
}

// Each channel is compared by itself, so one channel too far off is enough to fail.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The current folder is `folder` while this lives.
class WorkingIn {
public:
    // The old folder is stored before the body changes to the new one, so the destructor has a
    // place to return to.
    explicit WorkingIn(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingIn() { std::filesystem::current_path(before_); }
    WorkingIn(const WorkingIn&) = delete;
    WorkingIn& operator=(const WorkingIn&) = delete;

private:
    const std::filesystem::path before_;
};

}  // namespace

TEST(LoadPreviewGraphic, ReadsEveryFormatItKnowsByItsExtension)
{
    Magick::InitializeMagick(nullptr);
    const TempFolder folder;
    for (const Sample& sample : samples()) {
        const QByteArray bytes = sample.make();
        // Separates an encoder that produced nothing from a decoder that failed, which would
        // otherwise look the same below.
        ASSERT_FALSE(bytes.isEmpty()) << sample.name;
        const auto path = folder.write(sample.name, bytes.toStdString());
        const PreviewGraphic graphic = LoadPreviewGraphic(QByteArray::fromStdString(path), kLargeArea);
        ASSERT_FALSE(graphic.image.isNull()) << sample.name << ": " << graphic.message;
        EXPECT_EQ(graphic.image.size(), sample.size) << sample.name;
        // The centre lies far from the edges, so it shows the plain colour even where a format
        // pads its borders.
        const QColor centre = graphic.image.pixelColor(sample.size.width() / 2, sample.size.height() / 2);
        EXPECT_TRUE(near(centre, sample.colour, sample.tolerance))
            << sample.name << ": " << centre.name().toStdString();
    }
}

// ImageMagick takes "PCX:" for a file name before it takes it for the name of its decoder.
TEST(LoadPreviewGraphic, FilesNamedLikeDecodersInTheCurrentFolderChangeNothing)
{
    Magick::InitializeMagick(nullptr);
    const TempFolder folder;
    const char* coders[] = {"PCX", "SGI", "TGA", "PSD"};
    // These samples are written before the decoys exist, so encoding them cannot be disturbed by
    // the decoys.
    for (const char* coder : coders)
        folder.write(std::string("a.") + coder, magickPicture(coder).toStdString());
    // Declared after the temporary folder and so destroyed before it: the process has left the
    // folder by the time its guard goes.
    const WorkingIn here(folder.path());
    // Each decoy is a blue 7 x 7 PNG named like a decoder prefix, such as "PCX:". If it were
    // opened in place of the real file, both the size and the colour checked below would be wrong.
    for (const char* coder : coders)
        folder.write(std::string(coder) + ":", QtPicture("png", {7, 7}, Qt::blue).toStdString());
    for (const char* coder : coders) {
        const PreviewGraphic graphic = LoadPreviewGraphic(
            QByteArray::fromStdString((folder / (std::string("a.") + coder)).string()), kLargeArea);
        ASSERT_EQ(graphic.image.size(), kSize) << coder << ": " << graphic.message;
        EXPECT_TRUE(near(graphic.image.pixelColor(5, 5), kRed, 6)) << coder;
    }
}

TEST(LoadPreviewGraphic, FailsWithItsReasonForWhatItCannotShow)
{
    const TempFolder folder;
    const QByteArray jpeg = QtPicture("jpeg", {400, 300}, kRed);
    const QByteArray png = QtPicture("png", {400, 300}, kRed);
    // A valid PNG under a GIF name. It could be decoded by its contents, so the expected refusal
    // shows that the extension decides.
    folder.write("animation.gif", QtPicture("png", kSize, kRed).toStdString());
    folder.write("notes.txt", "text");
    folder.write("drawing.emf", "not read");
    folder.write("layers.psp", "not read");
    folder.write("cartoon.cel", "not read");
    folder.write("empty.png", "");
    folder.write("cut-short.jpg", jpeg.left(jpeg.size() / 2).toStdString());
    folder.write("cut-short.png", png.left(png.size() / 2).toStdString());
    folder.write("garbage.pcx", std::string(500, '\x0A'));
    folder.write("garbage.psd", "8BPS garbage");
    // Nobody writes to this pipe, so opening it in the ordinary way for reading would block. The
    // test can only finish if the file's type is checked first.
    ASSERT_EQ(mkfifo((folder / "x.jpg").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.png");

    // A null message stands for a reason whose wording is not fixed here; it only has to be there.
    // The other entries must match exactly.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.jpg", "File do not exist"},
        {"animation.gif", "Unsupported file format"},
        {"notes.txt", "Unsupported file format"},
        {"drawing.emf", "Unsupported file format"},
        {"layers.psp", "Unsupported file format"},
        {"cartoon.cel", "Unsupported file format"},
        {"x.jpg", "Not a regular file"},
        {"folder.png", "Not a regular file"},
        {"empty.png", nullptr},
        {"cut-short.jpg", "The picture file is cut short"},
        {"cut-short.png", nullptr},
        {"garbage.pcx", nullptr},
        {"garbage.psd", nullptr},
    };
    for (const auto& [name, message] : cases) {
        const PreviewGraphic graphic = LoadPreviewGraphic(QByteArray::fromStdString((folder / name).string()),
                                                          kLargeArea);
        EXPECT_TRUE(graphic.image.isNull()) << name;
        if (message)
            EXPECT_EQ(graphic.message, message) << name;
        else
            EXPECT_FALSE(graphic.message.empty()) << name;
    }
}

TEST(PreviewBitmap, ScalesLargePicturesDownWithTheBoxFilterAndKeepsSmallOnes)
{
    // Left half black, right half white: scaled to a third of its width, the middle column
    // covers both halves equally and comes out mid grey.
    QImage picture(6, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    // Each result column covers three source columns. Columns 0 to 2 are all black and 3 to 5 all
    // white, so nothing mixes.
    const QImage scaled = PreviewBitmap(picture, {2, 1});
    ASSERT_EQ(scaled.size(), QSize(2, 1));
    EXPECT_EQ(scaled.pixel(0, 0), qRgb(0, 0, 0)) << std::hex << scaled.pixel(0, 0);
    EXPECT_EQ(scaled.pixel(1, 0), qRgb(255, 255, 255)) << std::hex << scaled.pixel(1, 0);
    // The width limits the scale to a half, so the height becomes 1 and not 3. The middle column
    // covers source columns 2 and 3, one black and one white, and their mean of 127.5 rounds to
    // 128.
    const QImage third = PreviewBitmap(picture, {3, 3});
    ASSERT_EQ(third.size(), QSize(3, 1));
    EXPECT_EQ(third.pixel(1, 0), qRgb(128, 128, 128)) << std::hex << third.pixel(1, 0);

    // An area larger than the picture must not enlarge it.
    EXPECT_EQ(PreviewBitmap(picture, {100, 100}).size(), picture.size());
}

TEST(PreviewBitmap, AJpegFarLargerThanTheAreaIsDecodedSmallAndFitted)
{
    const TempFolder folder;
    // Stored progressively, it is read only as far as an eighth needs.
    const std::pair<const char*, QByteArray> photos[] = {
        {"plain.jpg", QtPicture("jpeg", {4000, 3000}, kRed)},
        {"progressive.jpg", ProgressiveJpeg({4000, 3000}, kRed)},
    };
    for (const auto& [name, bytes] : photos) {
        const auto path = folder.write(name, bytes.toStdString());
        // The height is the tighter limit: 200 of 3000 is a fifteenth. An eighth gives 500 x 375,
        // still larger than the fitted picture, so the last step only ever scales down.
        const PreviewGraphic graphic = LoadPreviewGraphic(QByteArray::fromStdString(path), {1000, 200});
        ASSERT_FALSE(graphic.image.isNull()) << name << ": " << graphic.message;
        EXPECT_EQ(graphic.image.size(), QSize(500, 375)) << name;  // decoded at an eighth
        const QImage bitmap = PreviewBitmap(graphic.image, {1000, 200});
        // 500 * 200 / 375 is 266.67, and the fraction is dropped.
        EXPECT_EQ(bitmap.size(), QSize(266, 200)) << name;
        EXPECT_TRUE(near(bitmap.pixelColor(133, 100), kRed, 6)) << name;
    }
}
