// A search from the start command to the result tree, with the real main, progress and
// results windows on the offscreen platform, over folder trees in a temporary folder.

#include "search/folder_picker.h"
#include "search/folder_tree.h"
#include "shell/mainwindow/hosted_pages.h"
#include "shell/options/options_page.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/navigation_column.h"
#include "results/qt/no_dups_panel.h"
#include "search/progress_window.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/result_view.h"
#include "results/qt/results_actions.h"
#include "results/qt/results_window_host.h"
#include "app/results_page.h"
#include "search/search_session.h"
#include "base/settings/setting_keys.h"
#include "tests/support/named_control.h"
#include "tests/support/temp_folder.h"
#include "shell/mainwindow/welcome_page.h"
#include "shell/mainwindow/window_state.h"
#include "tests/shell/mainwindow/window_world.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace zendrik;
using namespace zendrik::search;
using Groups = std::vector<std::vector<std::string>>;

namespace {

// The main window with the results window and a search session, as the program wires them.
struct SearchWorld {
    // `placement`: the window's bounds as stored by an earlier run.
    explicit SearchWorld(std::optional<QRect> placement = {})
    {
        world.store.setValue(settings::keys::LanguageID, 1033);
        if (placement)
            mainwindow::SaveWindowPlacement(world.store, *placement, false, 96);
        // Protected as the program protects them, but for the temporary folder the test's files lie in.
        world.store.writeProtectDirs({QStringLiteral("/usr"), QStringLiteral("/etc")}, true);
        window = std::make_unique<mainwindow::MainWindow>(world.store, world.exe, world.notifier, world.state);
        window->setAsker([](const QString&, const QString&) { return QMessageBox::Yes; });
        results::ResultsServices resultsServices;
        resultsServices.confirm = [](QWidget*, const QString&, const QString&) { return true; };
        results = std::make_unique<results::ResultsWindowHost>(window->RunOptions(), world.state, world.notifier,
                                                               resultsServices);
        SearchServices services;
        services.playSound = [this](const QString& file) { sounds << file; };
        services.inform = [this](const QString& text) { told << text; };
        services.now = [this] { return fakeNow ? *fakeNow : results::MonotonicMs(); };
        session = std::make_unique<SearchSession>(window->RunOptions(), window->Screensaver(), world.state,
                                                  world.notifier, services);
        resultsPage = std::make_unique<app::ResultsPage>(*results, *session);
        window->setSearchHost(session.get());
        window->show();
        if (!QTest::qWaitFor([this] { return window->FirstActivationDone(); }))
            qFatal("the main window never came up");
    }

    ~SearchWorld()
    {
        resultsPage.reset();  // it lets go of the session as it goes
        session.reset();
        results.reset();
        window.reset();
    }

    ProgressWindow& progress() const { return *session->Progress(); }
    OperationState& state() { return world.state; }

    // As the user picks a language on the Options page. The constants come from the program's
    // language manager, the window texts from this world's: both switch.
    void switchLanguage(int id)
    {
        lang::LanguageManager::instance().setCurrentLanguageId(id);
        QComboBox* combo = window->Options().languageCombo();
        const int index = world.manager.indexOfLanguageId(id);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // The result tree's groups, each as its sorted full paths, the groups sorted too.
    Groups groups() const
    {
        Groups all;
        for (const GroupNode* group : results->window()->model().tree().Groups()) {
            std::vector<std::string>& paths = all.emplace_back();
            for (const ResultNode* file : group->children)
                paths.push_back(file->record->FullPath());
            std::sort(paths.begin(), paths.end());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    mainwindow::test::WindowWorld world;
    std::unique_ptr<mainwindow::MainWindow> window;
    std::unique_ptr<results::ResultsWindowHost> results;
    std::unique_ptr<SearchSession> session;
    std::unique_ptr<app::ResultsPage> resultsPage;
    QStringList sounds;
    QStringList told;
    std::optional<int64_t> fakeNow;  // the search's clock while set
};

// Two pairs of identical files among files of equal size and others, one pair inside a
// protected folder, and many files of distinct sizes that keep the walk busy for a while.
struct Tree {
    Tree()
    {
        for (int i = 1; i <= kBusyFiles; ++i)
            folder.write("busy/" + std::to_string(i % 20) + "/f" + std::to_string(i), std::string(size_t(i) + 16, 'x'));
        pairA = {folder.write("a/one.txt", "same contents A").string(),
                 folder.write("b/two.txt", "same contents A").string()};
        pairB = {folder.write("a/x.bin", "0123456789").string(), folder.write("b/y.bin", "0123456789").string(),
                 folder.write("b/sub/z.bin", "0123456789").string()};
        folder.write("a/other.txt", "same contents B");  // the size of pair A, other bytes
        folder.write("locked/p1", "protected twin");
        folder.write("locked/p2", "protected twin");
        std::sort(pairA.begin(), pairA.end());
        std::sort(pairB.begin(), pairB.end());
    }
    std::string root() const { return folder.path().string(); }
    std::vector<std::string> chosen() const { return {root() + "/a", root() + "/b", root() + "/busy"}; }
    Groups expected() const { return {pairA, pairB}; }

    static constexpr int kBusyFiles = 1500;
    test::TempFolder folder;
    std::vector<std::string> pairA, pairB;
};

// Two identical files of 16 GiB that are all hole: comparing them takes long but no disk space,
// so a test can act while the search runs, then stop it.
struct LongSearch {
    LongSearch()
    {
        for (const char* name : {"one", "two"})
            std::filesystem::resize_file(folder.write(name, "x"), std::uintmax_t{16} << 30);
    }
    std::vector<std::string> chosen() const { return {folder.path().string()}; }
    test::TempFolder folder;
};

}  // namespace

class SearchSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng"); }

    // Ticked folders in, exact groups out; a protected folder chosen directly is left out with
    // a word, and the one inside a chosen folder is skipped by the walk.
    void findsTheGroups()
    {
        Tree tree;
        SearchWorld w;
        w.window->RunOptions().edit([&](settings::OptionsValue& o) {
            o.protectedPrefixes = {tree.root() + "/locked/"};
            o.playSoundWhenDone = true;
            o.soundFile = QStringLiteral("/sounds/done.wav");
            o.skipResultsScreen = true;
        });
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({tree.root() + "/b", tree.root() + "/a", tree.root() + "/locked",
                                        tree.root() + "/a/", tree.root() + "/busy"}));
        QVERIFY(!w.session->CanStart());
        QCOMPARE(w.window->CurrentPage(), mainwindow::Page::Processing);
        QVERIFY(!test::namedControl<QPushButton>(w.progress(), "CancelButton")->isEnabled());
        QVERIFY(w.progress().SpinnerRunning());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);

        QCOMPARE(w.groups(), tree.expected());
        ProgressWindow& form = w.progress();
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel1")->text(), QStringLiteral("Process Finished."));
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Process Finished."));
        QVERIFY(test::namedControl<QPushButton>(form, "CancelButton")->isEnabled());
        QVERIFY(!test::namedControl<QPushButton>(form, "PauseButton")->isEnabled());
        QVERIFY(!test::namedControl<QPushButton>(form, "StopButton")->isEnabled());
        QVERIFY(!form.SpinnerRunning());
        QVERIFY(test::namedControl<QLabel>(form, "Label5")->isHidden());
        QCOMPARE(test::namedControl<QLabel>(form, "Label_FilesOnListCount")->text(), QStringLiteral("5"));
        QVERIFY(test::namedControl<QCheckBox>(form, "cxCheckBox1")->isChecked());
        QCOMPARE(w.window->CurrentPage(), mainwindow::Page::Results);
        QCOMPARE(w.sounds, QStringList{QStringLiteral("/sounds/done.wav")});
        QCOMPARE(w.told, QStringList{QStringLiteral("These folders are protected and are left out of the search:\n") +
                                     QString::fromStdString(tree.root() + "/locked")});
        QVERIFY(w.state().CancelProcess);
        QVERIFY(!w.state().Working);
        QTRY_VERIFY(w.session->CanStart());
    }

    // Ticked in the picker, started with its button: the button is off while the search
    // runs and winds down, and the groups are exact.
    void fromThePickerToTheResults()
    {
        Tree tree;
        SearchWorld w;
        w.window->PageControl().create(mainwindow::Page::Folders);
        FolderPicker& picker = *w.session->Picker();
        for (const char* folder : {"/a", "/b"}) {
            QTreeWidgetItem* item = picker.tree().findPath(tree.root() + folder);
            QVERIFY(item);
            item->setCheckState(0, Qt::Checked);
        }
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QTest::mouseClick(test::namedControl<QPushButton>(picker, "StartButton"), Qt::LeftButton);
        QCOMPARE(w.told.join(QLatin1Char('|')), QString());
        QVERIFY(!test::namedControl<QPushButton>(picker, "StartButton")->isEnabled());
        QVERIFY(!test::namedControl<QMenu>(picker, "PopupMenu")->actions().first()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(w.groups(), tree.expected());
        QTRY_VERIFY(test::namedControl<QPushButton>(picker, "StartButton")->isEnabled());
        QVERIFY(test::namedControl<QMenu>(picker, "PopupMenu")->actions().first()->isEnabled());
    }

    void nothingToSearch_data()
    {
        QTest::addColumn<bool>("chooseProtected");
        QTest::newRow("nothing chosen") << false;
        QTest::newRow("only a protected folder") << true;
    }

    void nothingToSearch()
    {
        QFETCH(bool, chooseProtected);
        Tree tree;
        SearchWorld w;
        w.window->RunOptions().edit(
            [&](settings::OptionsValue& o) { o.protectedPrefixes = {tree.root() + "/locked"}; });
        std::vector<std::string> chosen;
        if (chooseProtected)
            chosen.push_back(tree.root() + "/locked/p1");
        QVERIFY(!w.session->StartSearch(chosen));
        QString told = QStringLiteral("No Files selected.\nPlease select files or folders to begin search.");
        if (chooseProtected)
            told.prepend(QStringLiteral("These folders are protected and are left out of the search:\n%1\n\n")
                             .arg(QString::fromStdString(tree.root() + "/locked/p1")));
        QCOMPARE(w.told, QStringList{told});
        QVERIFY(!w.state().Working);
        QVERIFY(w.session->CanStart());
    }

    // Folders given to the program are ticked in the picker and searched; a missing one is
    // named, the rest searched.
    void givenFoldersAreTickedAndSearched()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->SearchGivenPaths({tree.root() + "/a", tree.root() + "/b/", tree.root() + "/gone"}));
        QCOMPARE(w.told.size(), 1);
        QVERIFY(w.told[0].endsWith(QString::fromStdString("\n" + tree.root() + "/gone")));
        FolderTree& picker = w.session->Picker()->tree();
        for (const char* folder : {"/a", "/b"})
            QCOMPARE(picker.findPath(tree.root() + folder)->checkState(0), Qt::Checked);
        QCOMPARE(picker.findPath(tree.root() + "/busy")->checkState(0), Qt::Unchecked);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(w.groups(), tree.expected());
    }

    // Pausing never blocks the window: the event loop runs, the elapsed time stands still,
    // and the paused time is left out of the search time.
    void pauseKeepsTheWindowAlive()
    {
        Tree tree;
        SearchWorld w;
        constexpr int64_t start = 1'000'000;
        w.fakeNow = start;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(tree.chosen()));
        ProgressWindow& form = w.progress();
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QCOMPARE(test::namedControl<QPushButton>(form, "PauseButton")->text(), QStringLiteral("Resume"));
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Paused."));
        QVERIFY(!form.SpinnerRunning());
        QTRY_COMPARE(test::namedControl<QLabel>(form, "TimeLabelContent")->text(), QStringLiteral("00:00:00"));

        // While paused the search's clock moves on 75 s and real time passes as well.
        *w.fakeNow += 75'000;
        int ticks = 0;
        QTimer counter;
        connect(&counter, &QTimer::timeout, [&] { ++ticks; });
        counter.start(10);
        QTest::qWait(1200);
        QVERIFY(ticks > 10);  // the event loop kept running
        QCOMPARE(finished.size(), 0);
        QCOMPARE(test::namedControl<QLabel>(form, "TimeLabelContent")->text(), QStringLiteral("00:00:00"));
        QVERIFY(test::namedControl<QLabel>(form, "HTMLabel_PleaseBePatient")->isHidden());

        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QCOMPARE(test::namedControl<QPushButton>(form, "PauseButton")->text(), QStringLiteral("Pause"));
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(),
                 test::namedControl<QLabel>(form, "StatusLabel1")->text());
        QCOMPARE(w.session->Clock().pausedMs, int64_t{75'000});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(w.groups(), tree.expected());
    }

    // On the search's own clock: the patience note shows from the 60th second on, not at 59;
    // ten seconds paused are left out of the elapsed time.
    void patienceNoteAfterAMinute()
    {
        LongSearch files;
        SearchWorld w;
        constexpr int64_t start = 1'000'000;
        w.fakeNow = start;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(files.chosen()));
        ProgressWindow& form = w.progress();
        struct Step {
            int64_t elapsedMs;
            const char* shown;
            bool note;
        };
        for (const Step& step : {Step{59'500, "00:00:59", false}, Step{60'000, "00:01:00", true}}) {
            w.fakeNow = start + step.elapsedMs;
            QTRY_COMPARE(test::namedControl<QLabel>(form, "TimeLabelContent")->text(), QString::fromLatin1(step.shown));
            QCOMPARE(!test::namedControl<QLabel>(form, "HTMLabel_PleaseBePatient")->isHidden(), step.note);
            QCOMPARE(!test::namedControl<QLabel>(form, "Label_PleaseBePatientEx")->isHidden(), step.note);
        }

        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        *w.fakeNow += 10'000;
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QCOMPARE(w.session->Clock().pausedMs, int64_t{10'000});
        *w.fakeNow += 1'000;
        QTRY_COMPARE(test::namedControl<QLabel>(form, "TimeLabelContent")->text(), QStringLiteral("00:01:01"));

        QTest::mouseClick(test::namedControl<QPushButton>(form, "StopButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(test::namedControl<QLabel>(form, "HTMLabel_PleaseBePatient")->isHidden());
        QVERIFY(test::namedControl<QLabel>(form, "Label_PleaseBePatientEx")->isHidden());
    }

    // The progress window follows a language switch while the search runs: both state labels,
    // the captions and the Pause button; "Paused." shows while paused, and a resume after a
    // switch shows the state text in both labels.
    void languageSwitchDuringSearch()
    {
        LongSearch files;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(files.chosen()));
        ProgressWindow& form = w.progress();
        QTRY_COMPARE_WITH_TIMEOUT(test::namedControl<QLabel>(form, "StatusLabel1")->text(),
                                  QStringLiteral("Comparing Files..."), 30000);

        // Both state labels, the Pause and the Stop button.
        const auto shown = [&] {
            return QStringList{test::namedControl<QLabel>(form, "StatusLabel1")->text(),
                               test::namedControl<QLabel>(form, "StatusLabel2")->text(),
                               test::namedControl<QPushButton>(form, "PauseButton")->text(),
                               test::namedControl<QPushButton>(form, "StopButton")->text()};
        };
        w.switchLanguage(1031);
        QCOMPARE(shown(), (QStringList{QString::fromUtf8("Dateien werden verglichen..."),
                                       QString::fromUtf8("Dateien werden verglichen..."), QString::fromUtf8("Pause"),
                                       QString::fromUtf8("Stopp")}));
        QCOMPARE(test::namedControl<QLabel>(form, "Label3")->text(), QStringLiteral("Alle Dateien:"));
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QCOMPARE(shown(),
                 (QStringList{QString::fromUtf8("Dateien werden verglichen..."), QString::fromUtf8("Angehalten."),
                              QString::fromUtf8("Fortsetzen"), QString::fromUtf8("Stopp")}));
        w.switchLanguage(1033);
        QCOMPARE(shown(), (QStringList{QString::fromUtf8("Comparing Files..."), QString::fromUtf8("Paused."),
                                       QString::fromUtf8("Resume"), QString::fromUtf8("Stop")}));
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QCOMPARE(shown(), (QStringList{QString::fromUtf8("Comparing Files..."), QString::fromUtf8("Comparing Files..."),
                                       QString::fromUtf8("Pause"), QString::fromUtf8("Stop")}));

        QTest::mouseClick(test::namedControl<QPushButton>(form, "StopButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Search stopped."));
    }

    // The hint area shows each control's help composed with what it shows now: the counter of
    // all files without its markup, the state, the time; leaving a counter or entering the form
    // clears it.
    void hoverTexts()
    {
        // 1,234 files of 5.5 MB, one pair of 4-byte twins among them.
        test::TempFolder folder;
        folder.write("twin1", "abcd");
        folder.write("twin2", "abcd");
        for (int size = 10; size <= 1240; ++size)
            folder.write("sizes/" + std::to_string(size), std::string(size_t(size), 's'));
        folder.write("big", std::string(5'767'168 - 8 - 769'375, 'b'));
        SearchWorld w;
        w.fakeNow = 1'000'000;  // the clock stands: the elapsed time reads 00:00:00
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({folder.path().string()}));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        ProgressWindow& form = w.progress();
        w.window->ShowPage(mainwindow::Page::Processing);

        const auto hover = [&](QWidget* control, QEvent::Type type = QEvent::Enter) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(control, type == QEvent::Enter ? static_cast<QEvent*>(&enter) : &leave);
            return w.window->LastHintText();
        };
        const std::pair<QWidget*, const char*> cases[] = {
            {test::namedControl<QLabel>(form, "Label_AllFilesCount"),
             "<b>All Files</b> in search destination (Size): 1,234  (5.5 MB)"},
            {test::namedControl<QLabel>(form, "Label3"),
             "<b>All Files</b> in search destination (Size): 1,234  (5.5 MB)"},
            {test::namedControl<QLabel>(form, "Label_FilesOnListCount"), "Duplicate Files found: 2"},
            {test::namedControl<QLabel>(form, "Label7"), "Diskspace used by duplicate files: 8 Byte"},
            {test::namedControl<QLabel>(form, "StatusLabel1"), "Current status<br>Process Finished."},
            {test::namedControl<QLabel>(form, "Label5"), "Current status<br>Process Finished."},
            {test::namedControl<QLabel>(form, "TimeLabelContent"), "Time spent on search<br>00:00:00"},
            {test::namedControl<QProgressBar>(form, "Progressbar1"), "Overall Progress: 100%"},
            {test::namedControl<QLabel>(form, "File2LabelContent"), "Currently compared Files"},
            {test::namedControl<QPushButton>(form, "StopButton"), "Abort Search"},
            {test::namedControl<QCheckBox>(form, "cxCheckBox1"),
             "List with duplicate files will be displayed immediately after search is done."},
        };
        for (const auto& [control, text] : cases)
            QCOMPARE(hover(control), QString::fromUtf8(text));
        hover(test::namedControl<QLabel>(form, "Label6"));
        QCOMPARE(hover(test::namedControl<QLabel>(form, "Label6"), QEvent::Leave), QString());
        hover(test::namedControl<QPushButton>(form, "StopButton"));
        QCOMPARE(hover(&form), QString());
    }

    // A search stopped while paused ends at once; the next one starts with "Pause" on the
    // button, and only once the first worker has gone; its groups are exact.
    void stopWhilePausedThenStartAgain()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(tree.chosen()));
        ProgressWindow& form = w.progress();
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QTest::mouseClick(test::namedControl<QPushButton>(form, "StopButton"), Qt::LeftButton);
        QCOMPARE(test::namedControl<QPushButton>(form, "PauseButton")->text(), QStringLiteral("Pause"));
        QVERIFY(!w.session->StartSearch({tree.root() + "/a"}));  // still winding down
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(w.groups().size() < 2);
        QTRY_VERIFY(w.session->CanStart());

        QVERIFY(w.session->StartSearch(tree.chosen()));
        QCOMPARE(test::namedControl<QPushButton>(form, "PauseButton")->text(), QStringLiteral("Pause"));
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Indexing Files..."));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
        QCOMPARE(w.groups(), tree.expected());
    }

    // A search stopped while paused ends its pause: the next search starts without paused time,
    // and its elapsed time runs from its own start.
    void aStopWhilePausedLeavesTheNextSearchNoPausedTime()
    {
        LongSearch files;
        SearchWorld w;
        w.fakeNow = 1'000'000;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(files.chosen()));
        ProgressWindow& form = w.progress();
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        *w.fakeNow += 30'000;
        QTest::mouseClick(test::namedControl<QPushButton>(form, "StopButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QTRY_VERIFY(w.session->CanStart());

        *w.fakeNow += 1'000;
        QVERIFY(w.session->StartSearch(files.chosen()));
        QCOMPARE(w.session->Clock().pausedMs, int64_t{0});
        QVERIFY(!w.state().Pause);
        *w.fakeNow += 5'000;
        QTRY_COMPARE(test::namedControl<QLabel>(form, "TimeLabelContent")->text(), QStringLiteral("00:00:05"));
        QTest::mouseClick(test::namedControl<QPushButton>(form, "StopButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
    }

    // While paused the bar stands still (a moving bar costs a share of a core and says that
    // something happens); it moves again on Resume.
    void thePausedBarStandsStill()
    {
        LongSearch files;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(files.chosen()));
        ProgressWindow& form = w.progress();
        QTRY_COMPARE_WITH_TIMEOUT(test::namedControl<QLabel>(form, "StatusLabel1")->text(),
                                  QStringLiteral("Comparing Files..."), 30000);
        QCOMPARE(form.GetProgressbarStyle(), BarStyle::pbstMarquee);
        const auto moving = [&] {
            return test::namedControl<QProgressBar>(form, "Progressbar1")->minimum() ==
                   test::namedControl<QProgressBar>(form, "Progressbar1")->maximum();
        };
        QVERIFY(moving());
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QVERIFY(!moving());
        QTest::mouseClick(test::namedControl<QPushButton>(form, "PauseButton"), Qt::LeftButton);
        QVERIFY(moving());
        QTest::mouseClick(test::namedControl<QPushButton>(form, "StopButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    }

    // New Search with Shift during a search, answered Yes: the search stops; a start at once
    // waits until the old worker has gone, and the next search's groups are exact.
    void newSearchDuringSearch()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(tree.chosen()));
        w.window->NewSearch(true);
        QVERIFY(w.state().CancelProcess);
        QVERIFY(!w.session->StartSearch(tree.chosen()));
        QTRY_VERIFY_WITH_TIMEOUT(w.session->CanStart(), 30000);
        QCOMPARE(finished.size(), 1);
        QVERIFY(w.session->StartSearch({tree.root() + "/a", tree.root() + "/b"}));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
        QCOMPARE(w.groups(), tree.expected());
    }

    // A stop once the comparison runs keeps only groups found so far, each exact.
    void stopWhileComparing()
    {
        test::TempFolder folder;
        // Thirty pairs that differ from each other at the first byte and are hole after it, so
        // that reading each pair whole takes a while and no disk space.
        for (int i = 0; i < 60; ++i)
            std::filesystem::resize_file(folder.write("big/f" + std::to_string(i), std::string(1, char('a' + i % 30))),
                                         std::uintmax_t{64} << 20);
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({folder.path().string()}));
        QTRY_COMPARE_WITH_TIMEOUT(test::namedControl<QLabel>(w.progress(), "StatusLabel1")->text(),
                                  QStringLiteral("Comparing Files..."), 30000);
        QTest::mouseClick(test::namedControl<QPushButton>(w.progress(), "StopButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        const Groups found = w.groups();
        QVERIFY(found.size() <= 30);
        for (const auto& group : found) {
            QCOMPARE(group.size(), size_t(2));
            QCOMPARE(std::stoi(group[0].substr(group[0].rfind('f') + 1)) % 30,
                     std::stoi(group[1].substr(group[1].rfind('f') + 1)) % 30);  // the same first byte
        }
        // The state says it was stopped, and so does the bar, which stays where it stood.
        ProgressWindow& form = w.progress();
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel1")->text(), QStringLiteral("Process Finished."));
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Search stopped."));
        QVERIFY(test::namedControl<QProgressBar>(form, "Progressbar1")->isTextVisible());
        QCOMPARE(test::namedControl<QProgressBar>(form, "Progressbar1")->text(),
                 QStringLiteral("Stopped at %1%").arg(test::namedControl<QProgressBar>(form, "Progressbar1")->value()));
        QVERIFY(test::namedControl<QProgressBar>(form, "Progressbar1")->value() < 100);
        w.switchLanguage(1031);
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Suche abgebrochen."));
        QCOMPARE(test::namedControl<QProgressBar>(form, "Progressbar1")->text(),
                 QStringLiteral("Abgebrochen bei %1 %")
                     .arg(test::namedControl<QProgressBar>(form, "Progressbar1")->value()));
        w.switchLanguage(1033);

        // The next search starts without the word.
        QVERIFY(QTest::qWaitFor([&] { return w.session->CanStart(); }, 30000));
        QVERIFY(w.session->StartSearch({folder.path().string() + "/big/f0", folder.path().string() + "/big/f30"}));
        QVERIFY(!test::namedControl<QProgressBar>(form, "Progressbar1")->isTextVisible());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
        QCOMPARE(test::namedControl<QLabel>(form, "StatusLabel2")->text(), QStringLiteral("Process Finished."));
        QVERIFY(!test::namedControl<QProgressBar>(form, "Progressbar1")->isTextVisible());
    }

    // A search that found nothing: the panel's New Search and the context menu's lead to the
    // Folders page, closing the panel leads back to the Welcome page with the navigation free,
    // and the tree clears the hint line.
    void theResultsWindowLeadsOnToTheMainWindowsPages()
    {
        test::TempFolder folder;
        folder.write("one", "one");
        folder.write("two", "two2");
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({folder.path().string()}));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        results::ResultsWindow& results = *w.results->window();
        const auto showResults = [&] {
            w.window->ShowResults();
            QVERIFY(test::namedControl<zendrik::results::NoDuplicatesPanel>(results, "NoDupsPanel")->isVisible());
        };

        showResults();
        w.window->ShowHintText(QStringLiteral("Click here to display the duplicate files"));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(test::namedControl<zendrik::results::ResultView>(results, "ListView"), &enter);
        QCOMPARE(w.window->LastHintText(), QString());
        QTest::mouseClick(
            test::namedControl<QPushButton>(
                *test::namedControl<zendrik::results::NoDuplicatesPanel>(results, "NoDupsPanel"), "AdvGlowButton1"),
            Qt::LeftButton);
        QCOMPARE(w.window->CurrentPage(), mainwindow::Page::Folders);
        QCOMPARE(w.window->NavButtonDown(), mainwindow::NavButton::NewSearch);

        showResults();
        results.findChild<QAction*>(QStringLiteral("NewSearch1"))->trigger();
        QCOMPARE(w.window->CurrentPage(), mainwindow::Page::Folders);

        showResults();
        QTest::mouseClick(test::namedControl<QToolButton>(
                              *test::namedControl<zendrik::results::NoDuplicatesPanel>(results, "NoDupsPanel"),
                              "NoDupesPanelCloseButton"),
                          Qt::LeftButton);
        QCOMPARE(w.window->CurrentPage(), mainwindow::Page::Welcome);
        QCOMPARE(w.window->NavButtonDown(), mainwindow::NavButton::None);
        QVERIFY(w.window->Welcome().isVisible());
    }

    void nothingStartsWhileTheResultsAreWorkedOn_data()
    {
        QTest::addColumn<bool>("trash");
        QTest::newRow("Auto Select") << false;
        QTest::newRow("a removal into the Trash") << true;
    }

    // While a selection or a removal runs, a search cannot start: neither by the start button nor
    // by the session, and Settings and both New Search buttons are off; all come back once the
    // worker has gone.
    void nothingStartsWhileTheResultsAreWorkedOn()
    {
        QFETCH(bool, trash);
        Tree tree;
        // The Trash lies in the test's folder.
        const std::optional<QByteArray> dataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME")
                                                       ? std::optional(qgetenv("XDG_DATA_HOME"))
                                                       : std::nullopt;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(tree.root() + "/data"));
        const auto restore = qScopeGuard(
            [&] { dataHome ? qputenv("XDG_DATA_HOME", *dataHome) : qunsetenv("XDG_DATA_HOME"); });
        SearchWorld w;
        w.window->PageControl().create(mainwindow::Page::Folders);
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({tree.root() + "/a", tree.root() + "/b"}));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QTRY_VERIFY(w.session->CanStart());
        results::ResultsWindow& results = *w.results->window();
        w.window->ShowResults();
        FolderPicker& picker = *w.session->Picker();
        QVERIFY(test::namedControl<QPushButton>(picker, "StartButton")->isEnabled());

        ResultNode* second = results.model().tree().Groups().front()->children.back();
        const std::string secondPath = second->record->FullPath();
        results.model().setChecks(std::span(&second, 1), true);
        QTest::mouseClick(trash ? test::namedControl<QToolButton>(results, "DeleteButton")
                                : test::namedControl<QToolButton>(results, "AutoSelectButton"),
                          Qt::LeftButton);
        const auto offNow = [&] {
            return QList<bool>{w.session->CanStart(),
                               test::namedControl<QPushButton>(picker, "StartButton")->isEnabled(),
                               w.window->NavButtonWidget(mainwindow::NavButton::NewSearch)->isEnabled(),
                               w.window->NavButtonWidget(mainwindow::NavButton::Settings)->isEnabled(),
                               w.window->Welcome().searchRow().button->isEnabled()};
        };
        QCOMPARE(offNow(), (QList<bool>{false, false, false, false, false}));
        QVERIFY(!w.session->StartSearch(tree.chosen()));
        QTRY_COMPARE_WITH_TIMEOUT(offNow(), (QList<bool>{true, true, true, true, true}), 30000);
        QCOMPARE(finished.size(), 1);
        // Both pages count what is left.
        QCOMPARE(test::namedControl<QLabel>(w.progress(), "Label_FilesOnListCount")->text(),
                 test::namedControl<QLabel>(results, "Label_FilesOnListCount")->text());
        QCOMPARE(std::filesystem::exists(secondPath), !trash);
    }

    // Shown for the first time at the opening size, the Results page widens the window to show all
    // five columns, as far as the screen allows; a size the user left at the last start wins.
    void theResultsPageWidensTheOpeningWindow_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("opening size") << false;
        QTest::newRow("a stored size") << true;
    }

    void theResultsPageWidensTheOpeningWindow()
    {
        QFETCH(bool, stored);
        Tree tree;
        const QRect storedBounds(20, 20, 700, 480);
        SearchWorld w(stored ? std::optional(storedBounds) : std::nullopt);
        const int before = w.window->width();
        QCOMPARE(before, stored ? storedBounds.width() : 617);
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({tree.root() + "/a", tree.root() + "/b"}));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        const QWidget& page = *w.window->PageControl().page(mainwindow::Page::Results);
        const int wanted = before + w.results->window()->sizeHint().width() - page.width();
        w.window->ShowResults();
        const int available = w.window->screen()->availableGeometry().width();
        QCOMPARE(w.window->width(), stored ? before : std::min(wanted, available));
        w.window->ShowPage(mainwindow::Page::Processing);
        w.window->resize(before, w.window->height());
        w.window->ShowResults();
        QCOMPARE(w.window->width(), before);  // only the first time
    }

    // Closing the main window during a search and answering Yes stops the search and closes
    // once the worker has gone.
    void closeDuringSearch()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy closed(w.window.get(), &mainwindow::MainWindow::Closed);
        QVERIFY(w.session->StartSearch(tree.chosen()));
        QVERIFY(!w.window->close());
        QVERIFY(w.state().CancelProcess);
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 30000);
        QVERIFY(!w.state().Working);
        QVERIFY(!w.state().ThreadWorking);
    }
};

QTEST_MAIN(SearchSessionTest)
#include "search_session_test.moc"
