// A search from the start command to the result tree, with the real main, progress and
// results windows on the offscreen platform, over folder trees in a temporary folder.

#include "folder_picker.h"
#include "folder_tree.h"
#include "hosted_pages.h"
#include "main_window.h"
#include "progress_window.h"
#include "result_model.h"
#include "results_window.h"
#include "results_window_host.h"
#include "search_session.h"
#include "setting_keys.h"
#include "temp_folder.h"
#include "window_world.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace zendrik;
using namespace zendrik::search;
using Groups = std::vector<std::vector<std::string>>;

namespace {

// The main window with the results window and a search session, as the program wires them.
struct SearchWorld {
    SearchWorld()
    {
        world.store.setValue(settings::keys::LanguageID, 1033);
        window = std::make_unique<mainwindow::TkvxFileDup>(world.store, world.exe, world.notifier, world.state);
        window->setAsker([](const QString&, const QString&) { return QMessageBox::Yes; });
        results = std::make_unique<results::ResultsWindowHost>(window->RunOptions(), world.state, world.notifier,
                                                               results::ResultsServices{});
        SearchServices services;
        services.playSound = [this](const QString& file) { sounds << file; };
        services.inform = [this](const QString& text) { told << text; };
        session = std::make_unique<SearchSession>(*window, *results, world.state, world.notifier, services);
        window->setSearchHost(session.get());
        window->show();
        if (!QTest::qWaitFor([this] { return window->FirstActivationDone(); }))
            qFatal("the main window never came up");
    }

    ~SearchWorld()
    {
        session.reset();
        results.reset();
        window.reset();
    }

    TStatusForm& progress() const { return *session->Progress(); }
    TOperationState& state() { return world.state; }

    // The result tree's groups, each as its sorted full paths, the groups sorted too.
    Groups groups() const
    {
        Groups all;
        for (const GroupNode* group : session->Results()->model().tree().Groups()) {
            std::vector<std::string>& paths = all.emplace_back();
            for (const ResultNode* file : group->children)
                paths.push_back(file->record->FullPath());
            std::sort(paths.begin(), paths.end());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    mainwindow::test::WindowWorld world;
    std::unique_ptr<mainwindow::TkvxFileDup> window;
    std::unique_ptr<results::ResultsWindowHost> results;
    std::unique_ptr<SearchSession> session;
    QStringList sounds;
    QStringList told;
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

}  // namespace

class SearchSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng"); }

    // Ticked folders in, exact groups out; a protected folder chosen directly is left out
    // and the one inside a chosen folder is skipped by the walk.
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
        QVERIFY(!w.progress().CancelButton->isEnabled());
        QVERIFY(w.progress().SpinnerRunning());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);

        QCOMPARE(w.groups(), tree.expected());
        TStatusForm& form = w.progress();
        QCOMPARE(form.StatusLabel1->text(), QStringLiteral("Process Finished."));
        QCOMPARE(form.StatusLabel2->text(), QStringLiteral("Process Finished."));
        QVERIFY(form.CancelButton->isEnabled());
        QVERIFY(!form.PauseButton->isEnabled());
        QVERIFY(!form.StopButton->isEnabled());
        QVERIFY(!form.SpinnerRunning());
        QVERIFY(form.Label5->isHidden());
        QCOMPARE(form.Label_FilesOnListCount->text(), QStringLiteral("5"));
        QVERIFY(form.cxCheckBox1->isChecked());
        QCOMPARE(w.window->CurrentPage(), mainwindow::Page::Results);
        QCOMPARE(w.sounds, QStringList{QStringLiteral("/sounds/done.wav")});
        QVERIFY(w.told.isEmpty());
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
        TFolderPicker& picker = *w.session->Picker();
        for (const char* folder : {"/a", "/b"}) {
            QTreeWidgetItem* item = picker.Tree->findPath(tree.root() + folder);
            QVERIFY(item);
            item->setCheckState(0, Qt::Checked);
        }
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QTest::mouseClick(picker.StartButton, Qt::LeftButton);
        QCOMPARE(w.told.join(QLatin1Char('|')), QString());
        QVERIFY(!picker.StartButton->isEnabled());
        QVERIFY(!picker.StartItem->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(w.groups(), tree.expected());
        QTRY_VERIFY(picker.StartButton->isEnabled());
        QVERIFY(picker.StartItem->isEnabled());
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
        QCOMPARE(w.told,
                 QStringList{QStringLiteral("No Files selected.\nPlease select files or folders to begin search.")});
        QVERIFY(!w.state().Working);
        QVERIFY(w.session->CanStart());
    }

    // A missing folder is named, the rest searched.
    void missingFolderIsNamed()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({tree.root() + "/a", tree.root() + "/b", tree.root() + "/gone"}));
        QCOMPARE(w.told.size(), 1);
        QVERIFY(w.told[0].endsWith(QString::fromStdString("\n" + tree.root() + "/gone")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(w.groups(), tree.expected());
    }

    // Pausing never blocks the window: the event loop runs, the elapsed time stands still,
    // and the paused time is left out of the search time.
    void pauseKeepsTheWindowAlive()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(tree.chosen()));
        TStatusForm& form = w.progress();
        QElapsedTimer paused;
        paused.start();
        QTest::mouseClick(form.PauseButton, Qt::LeftButton);
        QCOMPARE(form.PauseButton->text(), QStringLiteral("Resume"));
        QCOMPARE(form.StatusLabel2->text(), QStringLiteral("Paused."));
        QVERIFY(!form.SpinnerRunning());
        QTest::qWait(100);
        const QString shownAtPause = form.TimeLabelContent->text();

        int ticks = 0;
        QTimer counter;
        connect(&counter, &QTimer::timeout, [&] { ++ticks; });
        counter.start(10);
        QTest::qWait(1200);
        QVERIFY(ticks > 10);  // the event loop kept running
        QCOMPARE(finished.size(), 0);
        QCOMPARE(form.TimeLabelContent->text(), shownAtPause);

        QTest::mouseClick(form.PauseButton, Qt::LeftButton);
        const qint64 pausedMs = paused.elapsed();
        QCOMPARE(form.PauseButton->text(), QStringLiteral("Pause"));
        QCOMPARE(form.StatusLabel2->text(), form.StatusLabel1->text());
        QVERIFY(w.state().Pause_Time >= 1200 && w.state().Pause_Time <= pausedMs);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(w.groups(), tree.expected());
    }

    // A search stopped while paused ends at once; the next one starts with "Pause" on the
    // button, and only once the first worker has gone; its groups are exact.
    void stopWhilePausedThenStartAgain()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch(tree.chosen()));
        TStatusForm& form = w.progress();
        QTest::mouseClick(form.PauseButton, Qt::LeftButton);
        QTest::mouseClick(form.StopButton, Qt::LeftButton);
        QCOMPARE(form.PauseButton->text(), QStringLiteral("Pause"));
        QVERIFY(!w.session->StartSearch({tree.root() + "/a"}));  // still winding down
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(w.groups().size() < 2);
        QTRY_VERIFY(w.session->CanStart());

        QVERIFY(w.session->StartSearch(tree.chosen()));
        QCOMPARE(form.PauseButton->text(), QStringLiteral("Pause"));
        QCOMPARE(form.StatusLabel2->text(), QStringLiteral("Indexing Files..."));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
        QCOMPARE(w.groups(), tree.expected());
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
        const std::string block(256 * 1024, 'z');
        for (int i = 0; i < 60; ++i)
            folder.write("big/f" + std::to_string(i), block + char('a' + i % 30));
        SearchWorld w;
        QSignalSpy finished(w.session.get(), &mainwindow::SearchHost::searchFinished);
        QVERIFY(w.session->StartSearch({folder.path().string()}));
        QTRY_COMPARE_WITH_TIMEOUT(w.progress().StatusLabel1->text(), QStringLiteral("Comparing Files..."), 30000);
        QTest::mouseClick(w.progress().StopButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        const Groups found = w.groups();
        QVERIFY(found.size() <= 30);
        for (const auto& group : found) {
            QCOMPARE(group.size(), size_t(2));
            QCOMPARE(group[0].back(), group[1].back());  // same last letter: same name suffix
        }
        QCOMPARE(w.progress().StatusLabel1->text(), QStringLiteral("Process Finished."));
    }

    // Closing the main window during a search and answering Yes stops the search and closes
    // once the worker has gone.
    void closeDuringSearch()
    {
        Tree tree;
        SearchWorld w;
        QSignalSpy closed(w.window.get(), &mainwindow::TkvxFileDup::Closed);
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
