// The picture preview in the results window on real widgets, over files the test makes: the
// selected picture shows scaled into the panel, anything else shows its type's icon (a pipe
// with a picture's name too, with the window answering all the while), quick selections build
// only the newest, a picture that takes long to build gives way to the next selection at once,
// ends as its icon when its time is up and never holds up closing the window, the panel closes
// to its toolbar row and snaps back to it, a double click opens the file by its exact bytes, and
// the panel's texts are named and translated.

#include "tests/results/made_outcome.h"
#include "tests/results/qt/picture_samples.h"
#include "results/qt/preview_decoder_process.h"
#include "results/qt/preview_panel.h"
#include "results/core/preview_size.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/named_control.h"

#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_notifier.h"
#include "base/settings/options_value.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace zendrik;
using namespace zendrik::results;

namespace {

constexpr int kGerman = 1031;
const QSize kPhoto{2000, 1500};

// Generous bounds on what must happen at once.
constexpr int kAtOnceMs = 1500;

// A different hue for each index: 37 and 360 have no common factor, so hues repeat only after 360
// steps. Index 10 gives 370 % 360 = 10 and index 19 gives 343.
QColor shade(int i)
{
    return QColor::fromHsv((i * 37) % 360, 200, 220);
}

// A metafile whose rendering takes ImageMagick about a minute.
QByteArray slowMetafile()
{
    return test::ZigzagMetafile({5000, 5000}, 20, 4000);
}

// The processes this test has started that still run or are not reaped yet: its decoders.
int childProcesses()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string line;
        std::getline(std::ifstream(entry.path() / "stat"), line);
        const size_t nameEnd = line.rfind(')');  // "pid (name) state parent ..."
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream rest(line.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        count += parent == getpid();
    }
    return count;
}

}  // namespace

class PreviewPanelTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests; the language manager is a single instance shared by them.
    void initTestCase() { lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng"); }

    void init()
    {
        folder = std::make_unique<test::TempFolder>();
        opened.clear();
        state.Status = psIdle;
        ResultsServices services;
        services.openFile = [this](const std::string& path, QWidget*) { opened.push_back(path); };
        services.openFolder = services.showProperties = [](const std::string&, QWidget*) {};
        services.removalModeCaptions = [] { return std::array<QString, 3>{}; };
        window = std::make_unique<ResultsWindow>(options, state, lang::LanguageNotifier::instance(), services);
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        panel = test::namedControl<PreviewPanel>(*window, "PreviewPanel");
    }

    // The window goes before the folder whose files it shows. The language is set back because the
    // manager outlives the test, and a failed check would otherwise leave the next one in German.
    void cleanup()
    {
        window.reset();
        folder.reset();
        lang::LanguageManager::instance().setCurrentLanguageId(lang::kBuiltInLanguageId);
    }

    void aSelectedPictureShowsScaledIntoThePanel()
    {
        showFiles({{"photo.jpg", test::QtPicture("jpeg", kPhoto, Qt::red)}});
        QVERIFY(panel->PreviewVisible());
        select(0);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible());
        QVERIFY(!test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel")->isVisible());
        const QSize area = test::namedControl<QWidget>(*panel, "PreviewPanelBottomSubPanel")->size();
        const auto fit = FitPreviewSize(kPhoto.width(), kPhoto.height(), area.width(), area.height());
        QVERIFY(fit);
        QCOMPARE(shown().size(), QSize(fit->width, fit->height));
        QCOMPARE(shown().pixelColor(fit->width / 2, fit->height / 2).red(), 254);
    }

    void whatIsNoPictureShowsItsTypeIcon_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("contents");
        const QByteArray jpeg = test::QtPicture("jpeg", {400, 300}, Qt::red);
        QTest::newRow("text") << QByteArray("notes.txt") << QByteArray("some text");
        QTest::newRow("GIF") << QByteArray("animation.gif") << test::QtPicture("png", {10, 10}, Qt::red);
        QTest::newRow("cut short") << QByteArray("cut.jpg") << jpeg.left(jpeg.size() / 2);
        QTest::newRow("too large") << QByteArray("huge.png") << test::ZeroPng({100000, 100000}, 2);
        QTest::newRow("progressive CMYK of 121 MP")
            << QByteArray("print.jpg") << test::DcOnlyProgressiveJpeg({11000, 11000}, 4);
        QTest::newRow("pipe") << QByteArray("x.jpg") << QByteArray();
    }

    void whatIsNoPictureShowsItsTypeIcon()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, contents);
        showFiles({{name.toStdString(), contents}});
        if (contents.isEmpty())
            makePipes(name.toStdString());
        select(0);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible());
        QVERIFY(!test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel")->isVisible());
        QVERIFY(!shown().isNull());
        QVERIFY(shown().width() <= 48 && shown().height() <= 48);
        // The window answers: the keyboard moves the selection to the copy at once.
        const std::string before = window->focusedFile()->record->FullPath();
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_Down);
        QVERIFY(window->focusedFile()->record->FullPath() != before);
    }

    void quickSelectionsBuildOnlyTheNewest()
    {
        std::vector<std::pair<std::string, QByteArray>> files;
        for (int i = 0; i < 20; ++i)
            files.push_back({"p" + std::to_string(10 + i) + ".png", test::QtPicture("png", {1200, 900}, shade(i))});
        showFiles(files);
        const int before = panel->builders().buildersStarted();
        for (int i = 0; i < 20; ++i)
            select(i);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible() &&
                    !test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel")->isVisible());
        // One was running when the others came; of those only the newest waited.
        QCOMPARE(panel->builders().buildersStarted() - before, 2);
        const QImage picture = shown();
        QCOMPARE(picture.pixel(picture.width() / 2, picture.height() / 2), shade(19).rgb());
    }

    void aSlowPictureGivesWayToTheNextSelectionAtOnce()
    {
        selectSlowPicture({{"photo.jpg", test::QtPicture("jpeg", kPhoto, Qt::red)}});
        // The window answers while the picture is built: the keyboard moves to the copy at once.
        const std::string before = window->focusedFile()->record->FullPath();
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_Down);
        QVERIFY(window->focusedFile()->record->FullPath() != before);
        QElapsedTimer clock;
        clock.start();
        select(1);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible() &&
                    !test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel")->isVisible());
        QVERIFY2(clock.elapsed() < kAtOnceMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(shown().pixelColor(shown().width() / 2, shown().height() / 2).red(), 254);
        QCOMPARE(childProcesses(), 0);
    }

    void aPictureNotBuiltInItsTimeShowsItsTypeIcon()
    {
        selectSlowPicture();
        QTRY_VERIFY_WITH_TIMEOUT(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible() &&
                                     !test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel")->isVisible(),
                                 int(kDecodeTimeBudget.count()) + 5000);
        QVERIFY(shown().width() <= 48 && shown().height() <= 48);
        QCOMPARE(childProcesses(), 0);
    }

    void closingTheWindowEndsTheDecoderAtOnce()
    {
        selectSlowPicture();
        QElapsedTimer clock;
        clock.start();
        window.reset();
        QVERIFY2(clock.elapsed() < kAtOnceMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(childProcesses(), 0);
    }

    void theSameFileBuildsOnceUntilThePanelReopens()
    {
        showFiles({{"photo.png", test::QtPicture("png", kPhoto, Qt::blue)}});
        select(0);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible());
        const int built = panel->builders().buildersStarted();
        panel->RequestPreview(QByteArray::fromStdString(window->focusedFile()->record->FullPath()));
        window->UpdateCommands();
        QCOMPARE(panel->builders().buildersStarted(), built);

        QTest::mouseClick(test::namedControl<QToolButton>(*window, "PreviewButton"), Qt::LeftButton);
        QVERIFY(!panel->PreviewVisible());
        QVERIFY(test::namedControl<QToolButton>(*window, "PreviewButton")->font().strikeOut());
        QCOMPARE(panel->minimumHeight(), rowHeight());
        QTest::mouseClick(test::namedControl<QToolButton>(*window, "PreviewButton"), Qt::LeftButton);
        QVERIFY(panel->PreviewVisible());
        QVERIFY(!test::namedControl<QToolButton>(*window, "PreviewButton")->font().strikeOut());
        QCOMPARE(panel->minimumHeight(), PreviewPanelOpenHeight(window->height(), false));
        QCOMPARE(panel->builders().buildersStarted(), built + 1);
    }

    void theStripResizesThePanelAndSnapsBackToTheRow()
    {
        showFiles({{"photo.png", test::QtPicture("png", kPhoto, Qt::blue)}});
        select(0);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible());
        const int built = panel->builders().buildersStarted();
        const int open = panel->minimumHeight();

        drag(-60);  // up: taller, and built again for the new size
        QCOMPARE(panel->minimumHeight(), open + 60);
        QCOMPARE(panel->builders().buildersStarted(), built + 1);

        drag(open + 200);  // far below the toolbar row
        QCOMPARE(panel->minimumHeight(), rowHeight());
        QCOMPARE(panel->builders().buildersStarted(), built + 1);
    }

    void aDoubleClickOnThePictureOpensTheFile()
    {
        const std::string name = "caf\xE9 \"x\".png";
        showFiles({{name, test::QtPicture("png", {50, 40}, Qt::green)}});
        select(0);
        QTRY_VERIFY(test::namedControl<QLabel>(*panel, "PreviewImage")->isVisible());
        QCOMPARE(shown().size(), QSize(50, 40));  // the picture itself, read by the name's bytes
        QTest::mouseDClick(test::namedControl<QLabel>(*panel, "PreviewImage"), Qt::LeftButton);
        QCOMPARE(opened, std::vector<std::string>{window->focusedFile()->record->FullPath()});
        QVERIFY(opened.front().ends_with(name));
    }

    void theControlsAreNamedInEachLanguage()
    {
        const std::pair<QWidget*, QString> english[] = {
            {test::namedControl<QLabel>(*panel, "PreviewImage"), QStringLiteral("Image preview")},
            {test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel"), QStringLiteral("Loading the preview")},
            {test::namedControl<QWidget>(*panel, "PreviewPanelResizeHandle"), QStringLiteral("Preview size")},
        };
        for (const auto& [control, name] : english)
            QCOMPARE(control->accessibleName(), name);
        lang::LanguageManager::instance().setCurrentLanguageId(kGerman);
        for (const auto& [control, name] : english)
            QVERIFY2(control->accessibleName() != name, qPrintable(name));
        QVERIFY(test::namedControl<QWidget>(*panel, "PreviewPanelResizeHandle")->toolTip() !=
                QStringLiteral("Drag to change the size of the preview"));
    }

private:
    // Each file a group with its copy in a subfolder, in the given order; files without contents
    // get a few bytes.
    void showFiles(const std::vector<std::pair<std::string, QByteArray>>& files)
    {
        // The paths given to the outcome are the folder with a slash at its end, and "copy/" below
        // it for the second file of each group.
        const std::string here = folder->path().string() + "/";
        std::vector<test::MadeFile> made;
        for (size_t i = 0; i < files.size(); ++i) {
            const auto& [name, contents] = files[i];
            for (const std::string& place : {std::string(), std::string("copy/")}) {
                folder->write(place + name, contents.isEmpty() ? std::string("xx") : contents.toStdString());
                // A file and its copy carry the same index, which makes them one group; the next
                // file gets the next index.
                made.push_back({int32_t(i), int64_t(i + 1), name, here + place});
            }
        }
        {
            // The count is changed under the search lock, which is released before the window is
            // called. It includes the copies: 20 files count as 40.
            std::lock_guard lock(state.SearchLock);
            state.FilesFound = int32_t(made.size());
        }
        SearchOutcome outcome = test::MakeOutcome(made);
        window->ShowSearchOutcome(outcome);
    }

    // Nobody ever writes to these pipes: reading one would wait for ever.
    void makePipes(const std::string& name)
    {
        for (const std::string& place : {std::string(), std::string("copy/")}) {
            // mkfifo fails when the name exists, so the ordinary file is removed first.
            std::filesystem::remove(*folder / (place + name));
            QCOMPARE(mkfifo((*folder / (place + name)).c_str(), 0600), 0);
        }
    }

    // Shows a metafile that takes long to build, then `others`; selects the metafile and waits
    // until its building is well under way.
    void selectSlowPicture(const std::vector<std::pair<std::string, QByteArray>>& others = {})
    {
        std::vector<std::pair<std::string, QByteArray>> files{{"slow.wmf", slowMetafile()}};
        files.insert(files.end(), others.begin(), others.end());
        showFiles(files);
        select(0);
        QTest::qWait(300);
        QVERIFY(test::namedControl<QProgressBar>(*panel, "ImgLoadingPanel")->isVisible());
    }

    void select(int groupRow)
    {
        const QModelIndex group = window->model().index(groupRow, 0);
        test::namedControl<ResultView>(*window, "ListView")->setCurrentIndex(window->model().index(0, 0, group));
        window->UpdateCommands();
    }

    QImage shown() const { return test::namedControl<QLabel>(*panel, "PreviewImage")->pixmap().toImage(); }

    int rowHeight() const
    {
        return test::namedControl<QWidget>(*panel, "PreviewPanelResizeHandle")->height() +
               test::namedControl<QWidget>(*panel, "PreviewPanelTopSubPanel")->sizeHint().height();
    }

    // Presses on the strip, moves the mouse `dy` pixels and lets go.
    void drag(int dy)
    {
        QWidget* handle = test::namedControl<QWidget>(*panel, "PreviewPanelResizeHandle");
        const QPoint start(handle->width() / 2, handle->height() / 2);
        const QPoint end = start + QPoint(0, dy);
        const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }

    settings::Options options;
    OperationState state;
    std::unique_ptr<test::TempFolder> folder;
    std::unique_ptr<ResultsWindow> window;
    PreviewPanel* panel = nullptr;
    std::vector<std::string> opened;
};

// Supplies main with a QApplication; the moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(PreviewPanelTest)
#include "preview_panel_test.moc"
