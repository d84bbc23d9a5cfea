// Copying and moving checked files into a folder, and the backup run, on real widgets over files
// in a temporary folder: where the files land, names that clash, failures in the log, last-file
// protection on the disk, files changed since the search, and names that are not UTF-8.

#include "results/qt/copy_selection.h"
#include "engine/dos_time.h"
#include "results/qt/error_log.h"
#include "engine/file_identity.h"
#include "tests/results/made_outcome.h"
#include "base/settings/options_value.h"
#include "results/qt/result_model.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "results/qt/small_progress_panel.h"
#include "tests/support/temp_folder.h"
#include "tests/support/named_control.h"
#include "tests/results/qt/window_on_files.h"

#include "base/lang/qt/language_notifier.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace zendrik;
using namespace zendrik::results;
namespace fs = std::filesystem;

namespace {

// One file for show() to write: its bytes and the group it is listed under. Files of one group are
// given the same contents, as duplicates found by a search would have.
struct Placed {
    int32_t group;
    std::string path;  // below the sources' folder
    std::string contents;
};

}  // namespace

// A test writes files with show(), checks some of them, fires a menu action through trigger() and
// then compares three things: the disk, the names left in the tree, and the dialogs and log rows
// that answerDialogs() gathered. The fixture's members live as long as the test object, so init()
// has to put back whatever an earlier test may have changed.
class CopyMoveTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for every data row, so the two rows
    // of the last-file test start from separate folders and a new window.
    void init()
    {
        tmp = std::make_unique<test::TempFolder>();
        sources = tmp->path() / "src";
        target = tmp->path() / "to";
        // Only the target is made here; the sources' folder comes into being when show() writes
        // the first file below it.
        fs::create_directories(target);
        chosen = QString::fromStdString(target.native());
        backupChecks = 0;
        messages.clear();
        logRows.clear();
        // The options object is shared by all tests, so the three settings that tests depend on
        // are set here: files land flat in the target, the last file of a group is held back, and
        // there is no backup folder.
        options.edit([](settings::OptionsValue& o) {
            o.preservePaths = false;
            o.protectLastFileInGroup = true;
            o.vaultFolder.clear();
        });
        state.Status = psIdle;
        state.Working = false;
        ResultsServices services;
        // The folder is read from the member at the moment the run asks for it, so a test can
        // still change `chosen` after the window is built.
        services.chooseTargetFolder = [this](QWidget*) { return chosen; };
        // Counts the calls and sets no folder, so a run that has no backup folder still has none
        // after the check.
        services.checkBackupFolder = [this] { ++backupChecks; };
        host = std::make_unique<ResultsWindowHost>(options, state, lang::LanguageNotifier::instance(), services);
        page = test::ShowOnPage(*host, [this] { answerDialogs(); });
        QVERIFY(page);
    }

    // The page was made from the host, and the host works on files below the temporary folder, so
    // they are let go in that order: page, host, folder.
    void cleanup()
    {
        page.reset();
        host.reset();
        tmp.reset();
    }

    void keptPathsRepeatTheSourceFoldersBelowTheTarget()
    {
        options.edit([](settings::OptionsValue& o) { o.preservePaths = true; });
        show({{0, "A/b.txt", "b"}, {0, "C/b.txt", "b"}});
        checkAll();
        trigger("Copyfilestofolder1");
        // relative_path() drops the leading slash. Without that, joining would throw the target
        // away: "/t/to" / "/t/src" is "/t/src", while "/t/to" / "t/src" is "/t/to/t/src".
        const fs::path below = target / sources.relative_path();
        QCOMPARE(test::ReadFile(below / "A" / "b.txt"), std::string("b"));
        QCOMPARE(test::ReadFile(below / "C" / "b.txt"), std::string("b"));
        // A dialog is noted as its caption and its text with a bar between them. Comparing the
        // whole list also proves that no second dialog came up.
        QCOMPARE(messages, QStringList{QStringLiteral("Copying Files|Finished Copying 2 Files.")});
        QCOMPARE(window().model().tree().Groups()[0]->children.size(), size_t(2));  // a copy leaves the tree be
        QVERIFY(logRows.isEmpty());
        // After a run the shared state has to be idle and the results usable again, or the next
        // command would find the window still locked.
        QCOMPARE(state.Status.load(), psIdle);
        QVERIFY(!state.Working);
        QVERIFY(window().resultsEnabled());
    }

    void clashingNamesGetTheNextCounter()
    {
        // Two files named alike from two folders, one without an extension, one that clashes
        // with a file already in the target.
        show({{0, "x/a.txt", "a"}, {0, "y/a.txt", "a"}, {1, "x/plain", "p"}, {1, "y/plain", "p"}});
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete on the disk before the copy starts.
        std::ofstream(target / "plain") << "theirs";
        checkAll();
        trigger("Copyfilestofolder1");
        // The first a.txt keeps its name and the second becomes "a (1).txt", with the counter
        // before the extension. "plain" is taken from the start, so the two copies become "plain
        // (1)" and "plain (2)", and the file that was there keeps its contents.
        QCOMPARE(test::ReadFile(target / "a.txt"), std::string("a"));
        QCOMPARE(test::ReadFile(target / "a (1).txt"), std::string("a"));
        QCOMPARE(test::ReadFile(target / "plain"), std::string("theirs"));
        QCOMPARE(test::ReadFile(target / "plain (1)"), std::string("p"));
        QCOMPARE(test::ReadFile(target / "plain (2)"), std::string("p"));
        QCOMPARE(messages, QStringList{QStringLiteral("Copying Files|Finished Copying 4 Files.")});
    }

    // With the target equal to the source folder, a file's own name is already taken by the file
    // itself. So a.txt becomes "a (1).txt" instead of being written over or left in place.
    void movingIntoTheSourcesOwnFolderRenamesBesideThem()
    {
        show({{0, "a.txt", "a"}, {0, "b.txt", "a"}, {0, "c.txt", "a"}});
        check({"a.txt", "b.txt"});
        chosen = QString::fromStdString(sources.native());
        trigger("Movefilestofolder1");
        QCOMPARE(test::ReadFile(sources / "a (1).txt"), std::string("a"));
        QCOMPARE(test::ReadFile(sources / "b (1).txt"), std::string("a"));
        QVERIFY(!fs::exists(sources / "a.txt"));
        // c.txt was never checked and stays. The moved files leave the tree even though they still
        // lie in the same folder under new names.
        QCOMPARE(names(), std::vector<std::string>{"c.txt"});
        QVERIFY(messages.isEmpty());  // a move finishes without a message
    }

    // A folder picked by a path with a link on it, as a home reached through a link is: the files
    // land in the folder it leads to.
    void aTargetChosenThroughALinkTakesTheFiles()
    {
        show({{0, "a.txt", "a"}, {0, "b.txt", "a"}});
        check({"a.txt"});
        // The link lies in the temporary folder and points to that same folder, so "linked/to" is
        // another path to the target.
        fs::create_directory_symlink(tmp->path(), tmp->path() / "linked");
        chosen = QString::fromStdString((tmp->path() / "linked/to").native());
        trigger("Movefilestofolder1");
        QCOMPARE(test::ReadFile(target / "a.txt"), std::string("a"));
        QVERIFY(!fs::exists(sources / "a.txt"));
        QVERIFY(logRows.isEmpty());
    }

    // Both rows check all three files of one group. A move would leave none behind, so it holds
    // one back and 2 land; a copy removes nothing, so all 3 land.
    void moveAndCopyWithLastFileProtection_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("landed");
        QTest::newRow("move keeps the last file") << "Movefilestofolder1" << 2;
        QTest::newRow("copy takes them all") << "Copyfilestofolder1" << 3;
    }

    void moveAndCopyWithLastFileProtection()
    {
        QFETCH(QString, command);
        QFETCH(int, landed);
        show({{0, "a.txt", "same"}, {0, "b.txt", "same"}, {0, "c.txt", "same"}});
        checkAll();
        trigger(command.toLatin1().constData());
        // Counts the entries of the target by walking the directory to its end.
        QCOMPARE(int(std::distance(fs::directory_iterator(target), fs::directory_iterator())), landed);
        // The expected number also tells which command ran, as only the move lands 2 files.
        // Another data row would have to keep to that or bring a column of its own.
        const bool moved = landed == 2;
        const std::vector<std::string> left = moved ? std::vector<std::string>{"c.txt"}
                                                    : std::vector<std::string>{"a.txt", "b.txt", "c.txt"};
        QCOMPARE(names(), left);
        QCOMPARE(fs::exists(sources / "a.txt"), !moved);
        QVERIFY(fs::exists(sources / "c.txt"));
        const SearchCounters counters = state.Counters();
        // The file left alone is no duplicate any more.
        QCOMPARE(counters.FilesFound, moved ? 0 : 3);
        // Three files of 4 bytes ("same") make 12. After the move the one file left counts neither
        // as a file found nor as duplicate bytes.
        QCOMPARE(counters.DuplicateSize, moved ? 0 : 12);
        QVERIFY(logRows.isEmpty());
    }

    // Paths are kept here so that the three files named alike go to three folders. In a flat
    // target they would only be renamed, and a blocked folder could not stop just one of them.
    void oneFailureAmongThreeIsOneRowAndTheOthersLand()
    {
        options.edit([](settings::OptionsValue& o) { o.preservePaths = true; });
        show({{0, "x/f.txt", "f"}, {0, "y/f.txt", "f"}, {0, "z/f.txt", "f"}});
        // Where y's folder would go there is a file: that one cannot land.
        const fs::path below = target / sources.relative_path();
        fs::create_directories(below);
        // A plain file named "y" makes it impossible to create the folder y, so y/f.txt fails
        // while x and z are not affected.
        std::ofstream(below / "y") << "in the way";
        checkAll();
        trigger("Copyfilestofolder1");
        // Only files that landed are counted: 2 of the 3 checked.
        QCOMPARE(messages, QStringList{QStringLiteral("Copying Files|Finished Copying 2 Files.")});
        QCOMPARE(logRows.size(), 1);
        // Just the beginning of the row is compared, up to the end of the source path, which
        // leaves the rest of the message open.
        QVERIFY2(logRows[0].startsWith(QStringLiteral("Failed to copy file: \"") +
                                       QString::fromStdString((sources / "y" / "f.txt").native())),
                 qPrintable(logRows[0]));
        QVERIFY(fs::exists(below / "x" / "f.txt"));
        QVERIFY(fs::exists(below / "z" / "f.txt"));
        QCOMPARE(test::ReadFile(below / "y"), std::string("in the way"));
    }

    void aFileChangedSinceTheSearchIsLeftAlone()
    {
        show({{0, "a.txt", "same"}, {0, "b.txt", "same"}, {0, "c.txt", "same"}});
        check({"a.txt", "b.txt"});
        // Opening the stream empties the file first, so it grows from 4 to 21 bytes and no longer
        // matches what the search saw.
        std::ofstream(sources / "a.txt") << "not the same any more";
        trigger("Movefilestofolder1");
        QCOMPARE(names(), (std::vector<std::string>{"a.txt", "c.txt"}));
        // With b.txt gone the group's children are a.txt and c.txt, so index 0 is the refused
        // file. It keeps its check mark and can be tried again.
        QVERIFY(window().model().tree().Groups()[0]->children[0]->checked);
        QCOMPARE(test::ReadFile(sources / "a.txt"), std::string("not the same any more"));
        QVERIFY(fs::exists(target / "b.txt"));
        QCOMPARE(logRows.size(), 1);
        QVERIFY2(logRows[0].startsWith(QStringLiteral("The file has changed since the search")),
                 qPrintable(logRows[0]));
    }

    // In group 0 the unchecked c.txt is the copy meant to remain. Once it is gone from the disk,
    // moving a.txt and b.txt would take the last files with these contents, so both stay. Group 1
    // still has e.txt and goes ahead, which shows that the refusal holds for one group and does
    // not end the run.
    void aGroupWhoseKeptCopyIsGoneMovesNothing()
    {
        show({{0, "a.txt", "one"}, {0, "b.txt", "one"}, {0, "c.txt", "one"}, {1, "d.txt", "two"}, {1, "e.txt", "two"}});
        check({"a.txt", "b.txt", "d.txt"});
        fs::remove(sources / "c.txt");
        // Makes group 1 drop out of the tree once d.txt has moved and e.txt is alone in it.
        window().setAutoHideSingleFileGroups(true);
        trigger("Movefilestofolder1");
        QVERIFY(fs::exists(sources / "a.txt"));
        QVERIFY(fs::exists(sources / "b.txt"));
        QVERIFY(!fs::exists(target / "a.txt"));
        QCOMPARE(test::ReadFile(target / "d.txt"), std::string("two"));  // the other group is moved
        // ... and, left with one file, leaves the tree and the statistics.
        QCOMPARE(names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
        // Only the three files of group 0 are counted, c.txt among them: its node is still in the
        // tree although the file is gone.
        QCOMPARE(state.Counters().FilesFound, 3);
        // Two checked files were held back, but the group gets a single row, which names the
        // missing copy.
        QCOMPARE(logRows.size(), 1);
        QVERIFY2(logRows[0].startsWith(QStringLiteral("The copy kept of this group is no longer there")),
                 qPrintable(logRows[0]));
        QVERIFY2(logRows[0].contains(QStringLiteral("c.txt")), qPrintable(logRows[0]));
    }

    void aNameThatIsNotUtf8IsCopiedAndMovedByItsBytes()
    {
        // The byte E9 followed by a space is not valid UTF-8, so a name that went through a text
        // conversion on its way would come out changed. The space also ends the hex escape; a hex
        // digit there would be read as part of it. The quotation marks test the name's handling
        // further.
        const std::string odd = "caf\xE9 \"x\".txt";
        show({{0, odd, "odd"}, {0, "plain.txt", "odd"}});
        check({odd});
        trigger("Copyfilestofolder1");
        QCOMPARE(test::ReadFile(target / odd), std::string("odd"));
        // Nothing is checked again in between, so the check mark has to survive the copy. The copy
        // made before now holds the name in the target, hence the counter in the moved file's
        // name.
        trigger("Movefilestofolder1");
        QCOMPARE(test::ReadFile(target / ("caf\xE9 \"x\" (1).txt")), std::string("odd"));
        QVERIFY(!fs::exists(sources / odd));
        QCOMPARE(names(), std::vector<std::string>{"plain.txt"});
        QVERIFY(logRows.isEmpty());
    }

    void cancelStopsTheRunBeforeTheNextFile()
    {
        show({{0, "a.txt", "a"}, {0, "b.txt", "a"}});
        checkAll();
        // The cancel button is pressed as soon as the run lets the window breathe.
        window().Pump() = {};
        // A timer of zero fires when events are next handled, which is inside the run that
        // trigger() starts below. The click therefore arrives before the first file is copied, and
        // the target stays empty.
        QTimer::singleShot(0, page.get(), [this] {
            QTest::mouseClick(
                test::namedControl<QToolButton>(*test::namedControl<SmallProgressPanel>(window(), "SmallLoadingPanel"),
                                                "JvBitmapButton1"),
                Qt::LeftButton);
        });
        trigger("Copyfilestofolder1");
        QVERIFY(fs::is_empty(target));
        // A cancelled copy still ends with its message, here with a count of 0.
        QCOMPARE(messages, QStringList{QStringLiteral("Copying Files|Finished Copying 0 Files.")});
        QVERIFY(window().resultsEnabled());
        QVERIFY(test::namedControl<SmallProgressPanel>(window(), "SmallLoadingPanel")->isHidden());
        QCOMPARE(state.Status.load(), psIdle);
    }

    // This test calls CopySelection() directly rather than through an action, so trigger() does
    // not clear the lists; `messages` is still as init() emptied it. The return value is the
    // number of files that landed: 0, then 1.
    void theBackupRunChecksTheFolderAndMovesIntoIt()
    {
        show({{0, "a.txt", "same"}, {0, "b.txt", "same"}});
        check({"a.txt"});
        CopyMoveRun& run = *host->copyMove();
        // The node is taken from the tree while a.txt is still shown. It serves both calls because
        // the first one changes nothing; after the second, a.txt has left the tree.
        const PNodeArray nodes{window().model().tree().Groups()[0]->children[0]};

        // No backup folder, and the check finds none: nothing happens, nothing is locked.
        QCOMPARE(run.CopySelection(nodes, true, true), 0);
        QCOMPARE(backupChecks, 1);
        QVERIFY(fs::exists(sources / "a.txt"));

        // The check may give one.
        const fs::path vault = tmp->path() / "vault";
        fs::create_directory(vault);
        // The backup folder is set as bytes with a slash at its end, between the two calls, and
        // the second run picks it up without a new window.
        options.edit(
            [&](settings::OptionsValue& o) { o.vaultFolder = QByteArray::fromStdString(vault.native() + "/"); });
        QCOMPARE(run.CopySelection(nodes, true, true), 1);
        QCOMPARE(backupChecks, 1);  // an existing backup folder needs no check
        QCOMPARE(test::ReadFile(vault / "a.txt"), std::string("same"));
        QCOMPARE(names(), std::vector<std::string>{"b.txt"});
        QVERIFY(messages.isEmpty());
    }

private:
    // Goes through the host on every call, so no pointer to a window of an earlier test is kept.
    // Usable only between init() and cleanup().
    ResultsWindow& window() const { return *host->window(); }

    // Runs a command as the menu would. The lists are emptied first so that they hold this
    // command's dialogs and rows only. The commands are then brought up to date with the check
    // marks, because a disabled QAction ignores trigger(). The name must match the action's object
    // name in upper and lower case, and the result of the search is used without a test for null.
    void trigger(const char* name)
    {
        messages.clear();
        logRows.clear();
        window().UpdateCommands();
        window().findChild<QAction*>(QLatin1String(name))->trigger();
    }

    // Writes the files below the sources' folder and shows them as the search would have found them.
    void show(const std::vector<Placed>& files)
    {
        std::vector<std::pair<int32_t, fs::path>> written;
        for (const Placed& file : files)
            written.emplace_back(file.group, tmp->write(fs::path("src") / file.path, file.contents));
        // The files have to be on the disk before this call, which is handed their full paths
        // along with the group numbers.
        test::ShowAsFound(window(), state, written);
    }

    void check(std::initializer_list<std::string> names) { test::CheckNamed(window(), names); }

    // Checks every file of every group, the last ones included. Holding one back is left to the
    // run, which is what the tests of last-file protection rely on.
    void checkAll()
    {
        PNodeArray nodes;
        for (const GroupNode* group : window().model().tree().Groups())
            nodes.insert(nodes.end(), group->children.begin(), group->children.end());
        window().model().setChecks(nodes, true);
    }

    std::vector<std::string> names() const { return test::NamesLeft(window()); }

    void answerDialogs() { test::AnswerDialogs(messages, logRows); }

    // The host is built on the options and the state, so they stand before it: members are
    // destroyed in reverse order and these two outlast it. For the same reason the page is
    // declared last.
    settings::Options options;
    OperationState state;
    std::unique_ptr<test::TempFolder> tmp;
    fs::path sources, target;
    QString chosen;
    int backupChecks = 0;
    QStringList messages;
    QStringList logRows;
    std::unique_ptr<ResultsWindowHost> host;
    std::unique_ptr<QWidget> page;
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CopyMoveTest)
#include "copy_move_test.moc"
