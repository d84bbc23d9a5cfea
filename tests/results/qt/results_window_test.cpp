// The results window on real widgets over made-up search outcomes whose files lie in a
// temporary folder: which commands it offers, that a locked window refuses them all, the
// Delete drop-down, the shell commands with exact path bytes, the no-duplicates panel, the
// small progress panel, the list export and the names a screen reader says.

#include "tests/support/decimal_comma_locale.h"
#include "results/qt/error_log.h"
#include "tests/results/made_outcome.h"
#include "results/qt/no_dups_panel.h"
#include "base/settings/options_value.h"
#include "results/qt/preview_panel.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_actions.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "tests/support/named_control.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unnamed_controls.h"

#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_notifier.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace zendrik;
using namespace zendrik::results;

namespace {

// The id handed to the language manager for the German rows. It works because initTestCase has
// registered the language files before the first row runs.
constexpr int kGerman = 1031;
// A name that is not UTF-8 and would split a command line.
const std::string kOddName = "caf\xE9 \"x\";y.txt";

// One request that reached the fake shell services. The services append these in the order the
// window makes its requests, so comparing whole vectors checks order and number as well as
// content.
struct ShellCall {
    const char* command;
    // Kept as std::string because a file name may hold bytes that are not UTF-8, and a trip
    // through QString would not keep them.
    std::string path;
    bool operator==(const ShellCall&) const = default;
};

}  // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each one gets a
// new window and an empty folder. The options, the export choice and the counters in the state are
// not reset in between. A test that depends on one of them has to set it first and must not rely
// on the order of the slots.
class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init. The German rows need these files, and the manager is one
    // instance for the whole process, so loading them once is enough.
    void initTestCase() { lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng"); }

    // Puts the recorders and the operation state back to a known start and then builds the window,
    // so that whatever the constructor does is visible to the test as a change.
    void init()
    {
        folder = std::make_unique<test::TempFolder>();
        shellCalls.clear();
        backupChecks = 0;
        lowered = 0;
        state.Status = psIdle;
        // Cleared before the window exists. The creation test expects true afterwards, which can
        // then come only from building the window.
        state.CancelProcess = false;
        ResultsServices services;
        // The services stand in for the desktop: they record the request instead of starting a
        // program or opening a dialog. They capture this, so the window may not outlive the test
        // object.
        services.lowerPriority = [this] { ++lowered; };
        services.openFile = [this](const std::string& path, QWidget*) { shellCalls.push_back({"open", path}); };
        services.openFolder = [this](const std::string& path, QWidget*) { shellCalls.push_back({"folder", path}); };
        services.showProperties = [this](const std::string& path, QWidget*) {
            shellCalls.push_back({"properties", path});
        };
        services.chooseExportFile = [this](QWidget*, const QString&) {
            // Read when the window asks, not now, so a test sets exportFile and exportFormat just
            // before it triggers the export.
            return ResultsServices::ExportChoice{exportFile, exportFormat};
        };
        services.removalModeCaptions = [] {
            // These captions are made up so that a test can tell a text copied from this service
            // from one the window wrote itself. The third gets the folder added behind its colon.
            return std::array<QString, 3>{QStringLiteral("To the Trash"), QStringLiteral("Delete for good"),
                                          QStringLiteral("Backup deleted files to:")};
        };
        services.checkBackupFolder = [this] { ++backupChecks; };
        window = std::make_unique<ResultsWindow>(options, state, lang::LanguageNotifier::instance(), services);
        window->resize(800, 500);
        window->show();
        // Visibility and positions are compared in many tests, and those mean something only after
        // the window has really appeared.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs after a failed test too, so a failure does not leave its window or its language to the
    // next one.
    void cleanup()
    {
        // The window goes first, because it may still be looking at files in the folder that the
        // next line gives up.
        window.reset();
        folder.reset();
        // The language belongs to the process, not to the window. Without this the test after a
        // German row would compare English texts with German ones.
        lang::LanguageManager::instance().setCurrentLanguageId(lang::kBuiltInLanguageId);
    }

    void creationLowersThePriorityAndAsksNothingToRun()
    {
        // Exactly one call: init set the counter to zero and then built one window.
        QCOMPARE(lowered, 1);
        QVERIFY(state.CancelProcess.load());
    }

    void commandsFollowTheTreeAndTheSelectedFile()
    {
        // With no list shown there is nothing to open, delete, copy, move or export. Starting a
        // new search is the command that has to stay available, and it is checked below.
        for (const char* name : {"PDeleteSelected", "DeleteCheckedinSelectedGroup1", "Copyfilestofolder1",
                                 "Movefilestofolder1", "ExportList1", "PDelete", "POpen"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(action("NewSearch1")->isEnabled());

        showTwoGroups();
        // Made after the list is shown, so it holds only what the selections cause. The takeFirst
        // further down expects the path of a1.txt, so selecting the group row must not have asked
        // for a preview before it.
        QSignalSpy preview(window.get(), &ResultsWindow::previewRequested);
        select(group(0));
        // A group row is no file, so the four commands for a single file are off, while deleting
        // the checked files depends on the list and stays on.
        for (const char* name : {"POpen", "POpenFolder", "PProperty", "PDelete"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(action("PDeleteSelected")->isEnabled());

        select(file(0, 0));
        for (const char* name : {"POpen", "POpenFolder", "PProperty", "PDelete"})
            QVERIFY2(action(name)->isEnabled(), name);
        // The path travels as bytes, like those for the shell, and is compared as bytes.
        QCOMPARE(preview.takeFirst().at(0).toByteArray(), QByteArray::fromStdString((*folder / "a1.txt").string()));

        // A file that disappears while selected turns its commands off at the next check.
        std::filesystem::remove(*folder / "a1.txt");
        // The window has to notice the loss by itself, so the test keeps the event loop running
        // and looks again until the command is off or the time limit passes.
        QTRY_VERIFY(!action("POpen")->isEnabled());
        QVERIFY(!action("PDelete")->isEnabled());
        QVERIFY(preview.takeFirst().at(0).toByteArray().isEmpty());  // nothing left to preview
    }

    void aLockedWindowRefusesEveryCommand_data()
    {
        // The first three rows lock the window through a running operation while it stays enabled,
        // and the last through SetResultsEnabled alone while the state is idle. Each cause is
        // therefore tested without help from the other.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("removal running") << int(psDeleting) << true;
        QTest::newRow("auto select running") << int(psSelecting) << true;
        QTest::newRow("copy or move running") << int(psCopyMove) << true;
        QTest::newRow("waiting") << int(psIdle) << false;
    }

    // Tries keys, buttons, a header click and a direct trigger on a locked window and expects no
    // effect, then unlocks it and repeats some of them. The second half shows that the zeros of
    // the first come from the lock and not from input that never arrived.
    void aLockedWindowRefusesEveryCommand()
    {
        QFETCH(int, status);
        QFETCH(bool, enabled);
        showTwoGroups();
        // Selected while still unlocked, so the keys below have a file they could act on.
        select(file(0, 0));
        QSignalSpy deleteChecked(window.get(), &ResultsWindow::deleteCheckedRequested);
        QSignalSpy deleteSelected(window.get(), &ResultsWindow::deleteSelectedRequested);
        QSignalSpy autoSelect(window.get(), &ResultsWindow::autoSelectRequested);
        // The name in the first row of the first group. Its two files are a1.txt and a2.txt, so a
        // change of sort direction shows up as a different name here.
        const auto firstName = [&] { return window->model().index(0, colName, group(0)).data().toString(); };
        const QString before = firstName();

        // The status is set before SetResultsEnabled, so the window already finds the new status
        // when that call runs.
        state.Status = static_cast<ProjectStatus>(status);
        window->SetResultsEnabled(enabled);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_Delete);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_S, Qt::ControlModifier);
        // F2 is the key for opening the file. If it got through, it would leave an entry in
        // shellCalls.
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_F2);
        action("PDeleteSelected")->trigger();  // even when reached some other way
        QTest::mouseClick(test::namedControl<QToolButton>(*window, "DeleteButton"), Qt::LeftButton);
        QTest::mouseClick(test::namedControl<QToolButton>(*window, "OpenArrowButton"), Qt::LeftButton);
        // Sorting counts as a command too: it would move rows while a running operation may be
        // working on them.
        clickNameHeader();
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"),
                        Qt::Key_Space);  // the check box of the selected file
        QCOMPARE(deleteChecked.size(), 0);
        QCOMPARE(deleteSelected.size(), 0);
        QCOMPARE(autoSelect.size(), 0);
        QVERIFY(shellCalls.empty());
        QCOMPARE(firstName(), before);
        // Space would have checked this file. The row is still the same one, since the comparison
        // above showed that the order did not change.
        QVERIFY(!window->model().nodeAt(file(0, 0))->checked);
        QCOMPARE(test::namedControl<ResultView>(*window, "ListView")->contextMenuPolicy(), Qt::NoContextMenu);
        // The waiting panel belongs to the disabled window. During a removal, a selection or a
        // copy the window is locked without it.
        QCOMPARE(test::namedControl<QPushButton>(*window, "WaitPanel")->isVisible(), !enabled);

        // Idle and unlocked again, the same keys work.
        state.Status = psIdle;
        window->SetResultsEnabled(true);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_S, Qt::ControlModifier);
        // One signal, not two: the Ctrl+Delete pressed under the lock was dropped and not saved up
        // for later.
        QCOMPARE(deleteChecked.size(), 1);
        QCOMPARE(autoSelect.size(), 1);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_Space);
        // Looks at the view's current index, because that is the row the Space key acts on.
        QVERIFY(window->model().nodeAt(test::namedControl<ResultView>(*window, "ListView")->currentIndex())->checked);
        clickNameHeader();
        QVERIFY(firstName() != before);
    }

    void theWaitingPanelIsCentredOverTheTree()
    {
        QSignalSpy changed(window.get(), &ResultsWindow::resultsEnabledChanged);
        window->SetResultsEnabled(false);
        // The signal carries the new value, so a listener need not ask the window.
        QCOMPARE(changed.takeFirst().at(0).toBool(), false);
        QVERIFY(test::namedControl<QPushButton>(*window, "WaitPanel")->isVisible());
        QCOMPARE(test::namedControl<QPushButton>(*window, "WaitPanel")->text(),
                 QStringLiteral("Loading... Please Wait"));
        QCOMPARE(test::namedControl<QPushButton>(*window, "WaitPanel")->pos(),
                 centred(test::namedControl<QPushButton>(*window, "WaitPanel")));
        for (QToolButton* button : {test::namedControl<QToolButton>(*window, "AutoSelectButton"),
                                    test::namedControl<QToolButton>(*window, "DeleteButton"),
                                    test::namedControl<QToolButton>(*window, "OpenArrowButton"),
                                    test::namedControl<QToolButton>(*window, "PreviewButton")})
            QVERIFY(!button->isEnabled());
        // The panel must follow a later change of size. The move comes with the resize events, so
        // the test waits for it instead of comparing at once.
        window->resize(900, 600);
        QTRY_COMPARE(test::namedControl<QPushButton>(*window, "WaitPanel")->pos(),
                     centred(test::namedControl<QPushButton>(*window, "WaitPanel")));
    }

    void theDeleteDropDownCopiesTheCaptionsAndSetsTheOptions_data()
    {
        // The note about the missing folder is the translated part. The captions come from the
        // fake service and read the same in both rows.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("missing");
        QTest::newRow("English") << int(lang::kBuiltInLanguageId) << QStringLiteral("Folder does not exist");
        QTest::newRow("German") << kGerman << QStringLiteral("Der Ordner existiert nicht");
    }

    // Opens the menu twice, first with the backup folder missing and then with it there, and
    // between the two triggers the entries and reads the options back.
    void theDeleteDropDownCopiesTheCaptionsAndSetsTheOptions()
    {
        QFETCH(int, language);
        QFETCH(QString, missing);
        lang::LanguageManager::instance().setCurrentLanguageId(static_cast<lang::LangId>(language));
        // The folder is set with a slash at its end and is never created before the first opening.
        // The caption must show it without the slash, so "…/gone/" is expected as '…/gone'.
        const std::string vault = (folder->path() / "gone").string() + "/";
        // Set here for every row, because the options outlive a row: the row before ends with the
        // backup mode chosen and the protection off.
        options.edit([&](settings::OptionsValue& o) {
            o.vaultFolder = QByteArray::fromStdString(vault);
            o.deleteMode = settings::dmRecycleBin;
            o.protectLastFileInGroup = true;
        });
        // The switch is on in a new window, so turning it off shows that the menu takes over the
        // real setting.
        window->setAutoHideSingleFileGroups(false);
        openMenu(window->actions().deleteMenu);
        const auto& modes = window->actions().removalModes;
        QCOMPARE(modes[0]->text(), QStringLiteral("To the Trash"));
        QCOMPARE(modes[1]->text(), QStringLiteral("Delete for good"));
        // Both values go into one arg call, so a percent sign followed by a digit in the folder
        // name would not be taken for a place to fill in.
        QCOMPARE(modes[2]->text(), QStringLiteral("Backup deleted files to: '%1' (%2)")
                                       .arg(QString::fromStdString((folder->path() / "gone").string()), missing));
        QVERIFY(modes[0]->isChecked());
        QVERIFY(window->actions().deleteMenuProtectLast->isChecked());
        QVERIFY(!window->actions().deleteMenuAutoHide->isChecked());
        // The drop-down repeats two entries of the context menu. Comparing the texts with each
        // other keeps them alike in either language without spelling them out here.
        QCOMPARE(window->actions().deleteMenuProtectLast->text(), window->actions().protectLastItem->text());
        QCOMPARE(window->actions().deleteMenuAutoHide->text(), window->actions().autoHideItem->text());

        modes[1]->trigger();
        QCOMPARE(options.value().deleteMode, settings::dmPermanent);
        // Deleting for good needs no backup folder, so the check must not run. Choosing the backup
        // mode below runs it once.
        QCOMPARE(backupChecks, 0);
        modes[2]->trigger();
        QCOMPARE(options.value().deleteMode, settings::dmBackup);
        QCOMPARE(backupChecks, 1);
        // Triggering a checkable entry flips it. It was on a moment ago, so the option must now be
        // off.
        window->actions().deleteMenuProtectLast->trigger();
        QVERIFY(!options.value().protectLastFileInGroup);
        window->actions().deleteMenu->hide();

        // With the folder there, no note.
        std::filesystem::create_directory(folder->path() / "gone");
        openMenu(window->actions().deleteMenu);
        QVERIFY(!modes[2]->text().contains(missing));
        QVERIFY(modes[2]->isChecked());
        window->actions().deleteMenu->hide();
    }

    void theContextMenusCheckItemsShowTheSettingsAsItOpens()
    {
        showTwoGroups();
        // Both values are tried on the same menu, so ticks left over from the first opening are
        // caught at the second.
        for (const bool on : {false, true}) {
            options.edit([&](settings::OptionsValue& o) { o.protectLastFileInGroup = on; });
            window->setAutoHideSingleFileGroups(on);
            // Sends the view's own signal, which stands for a right click. The point is in the
            // view's coordinates.
            emit test::namedControl<ResultView>(*window, "ListView")->customContextMenuRequested(QPoint(5, 5));
            QTRY_VERIFY(window->actions().contextMenu->isVisible());
            QCOMPARE(window->actions().protectLastItem->isChecked(), on);
            QCOMPARE(window->actions().autoHideItem->isChecked(), on);
            window->actions().contextMenu->hide();
        }
    }

    void shellCommandsGetTheFilesExactBytes()
    {
        // The expected path is built from the same bytes as the file on disk, including the one
        // that is not UTF-8, the quotes and the semicolon.
        const std::string path = (folder->path() / kOddName).string();
        // The second file makes this a real group of two, which the window does not hide as a lone
        // file.
        showOutcome({{1, 3, kOddName}, {1, 3, "b.txt"}});
        select(file(0, 0));
        // Shown readably, with the odd byte visible.
        QVERIFY(window->model().index(0, colName, group(0)).data().toString().contains(QStringLiteral("\\xE9")));

        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_F2);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_F3);
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_F5);
        QTest::mouseClick(test::namedControl<QToolButton>(*window, "OpenArrowButton"),
                          Qt::LeftButton);  // "Containing Folder" at first
        // Picking an entry changes what the arrow button does on its next click. Three keys and
        // three clicks account for the six expected calls, so picking must not run a command
        // itself.
        window->actions().openChoices[1]->trigger();
        QTest::mouseClick(test::namedControl<QToolButton>(*window, "OpenArrowButton"), Qt::LeftButton);
        window->actions().openChoices[2]->trigger();
        QTest::mouseClick(test::namedControl<QToolButton>(*window, "OpenArrowButton"), Qt::LeftButton);
        const std::vector<ShellCall> expected = {{"open", path},   {"folder", path}, {"properties", path},
                                                 {"folder", path}, {"open", path},   {"properties", path}};
        QVERIFY(shellCalls == expected);

        // A group row hands nothing over.
        shellCalls.clear();
        select(group(0));
        QTest::keyClick(test::namedControl<ResultView>(*window, "ListView"), Qt::Key_F2);
        // Called directly as well, because the key could be stopped by a disabled command. The
        // method must cope with a group row on its own.
        window->OpenSelected();
        QVERIFY(shellCalls.empty());
    }

    void aSearchWithoutDuplicatesShowsTheCentredPanel()
    {
        QSignalSpy newSearch(window.get(), &ResultsWindow::newSearchRequested);
        QSignalSpy closed(window.get(), &ResultsWindow::noDupsPanelClosed);
        // Group -1 means the file belongs to no group. showOutcome then counts it as a file but
        // not as a duplicate, which is why the label below reads 0.
        showOutcome({{-1, 3, "alone.txt"}}, {{"/locked/", ProblemKind::OpenFolder, "Permission denied"},
                                             {"/data/x", ProblemKind::ReadFile, "Input/output error"}});
        QCOMPARE(ErrorLog().RowCount(), 2);  // the search's problems are the log's first rows
        auto* panel = test::namedControl<NoDuplicatesPanel>(*window, "NoDupsPanel");
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->size(), NoDuplicatesPanel::kSize);
        // Centred over the tree, not over the whole window. The size is compared first, since the
        // position is worked out from it.
        QCOMPARE(panel->pos(), centred(panel));
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListCount")->text(), QStringLiteral("0"));
        QTest::mouseClick(test::namedControl<QPushButton>(*panel, "AdvGlowButton1"), Qt::LeftButton);
        QCOMPARE(newSearch.size(), 1);
        QTest::mouseClick(test::namedControl<QToolButton>(*panel, "NoDupesPanelCloseButton"), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);

        // The same window now gets a list with duplicates, so the panel has to go away again.
        showTwoGroups();
        QVERIFY(!panel->isVisible());
        QCOMPARE(panel->size(), QSize(0, 0));
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListCount")->text(), QStringLiteral("4"));
        // Two files of 3 bytes and two of 4: 3 + 3 + 4 + 4 = 14.
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListFileSize")->text(), QStringLiteral("14 Byte"));
        QVERIFY(test::namedControl<ResultView>(*window, "ListView")->isExpanded(group(1)));
    }

    // A search that could not read everything says how many places, and one click opens the log
    // with them; a search that read everything says nothing.
    void theUnreadPlacesAreALinkToTheLog()
    {
        showOutcome({{1, 3, "a1.txt"}, {1, 3, "a2.txt"}}, {{"/locked/", ProblemKind::OpenFolder, "Permission denied"},
                                                           {"/data/x", ProblemKind::OpenFile, "Permission denied"}});
        QVERIFY(test::namedControl<QPushButton>(*window, "ProblemsButton")->isVisible());
        QCOMPARE(test::namedControl<QPushButton>(*window, "ProblemsButton")->text(),
                 QStringLiteral("2 places could not be read: show them"));
        QStringList shown;
        // Armed before the click. The lines are compared straight after it, so they must have been
        // read while the click was still being handled, inside the event loop of the open log. The
        // same function closes the log, or the click would not come back.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(ErrorLog().isVisible());
            // Column 2 holds the message.
            for (int row = 0; row < ErrorLog().RowCount(); ++row)
                shown << test::namedControl<QTreeWidget>(ErrorLog(), "ListView")->topLevelItem(row)->text(2);
            ErrorLog().reject();
        });
        QTest::mouseClick(test::namedControl<QPushButton>(*window, "ProblemsButton"), Qt::LeftButton);
        // The order in the log differs from the order given: the problem with the file was passed
        // second and stands first.
        QCOMPARE(shown, (QStringList{"Failed to open file: \"/data/x\" (Permission denied)",
                                     "Failed to open folder: \"/locked/\" (Permission denied)"}));
        QTRY_VERIFY(!ErrorLog().isVisible());

        // The button must change its text at once and still know the number 2, because no new
        // outcome is shown in between.
        lang::LanguageManager::instance().setCurrentLanguageId(kGerman);
        QCOMPARE(test::namedControl<QPushButton>(*window, "ProblemsButton")->text(),
                 QStringLiteral("2 Orte konnten nicht gelesen werden: anzeigen"));
        // An outcome without problems has to take the button away, although the one before had
        // left it visible.
        showOutcome({{1, 3, "b1.txt"}, {1, 3, "b2.txt"}});
        QVERIFY(!test::namedControl<QPushButton>(*window, "ProblemsButton")->isVisible());
    }

    // A new list leaves no empty band under the tool row: the preview area opens when a file is
    // first to be previewed, and stays open as the selection moves on to a group.
    void thePreviewAreaOpensWithTheFirstPreview()
    {
        showTwoGroups();
        // The height of the closed panel. It must be exactly the tool row and the resize handle,
        // so a preview area left open by mistake makes the next comparison fail.
        const int row = test::namedControl<PreviewPanel>(*window, "PreviewPanel")->height();
        QCOMPARE(row, window->findChild<QWidget*>(QStringLiteral("PreviewPanelTopSubPanel"))->height() +
                          window->findChild<QWidget*>(QStringLiteral("PreviewPanelResizeHandle"))->height());
        select(file(0, 0));
        QVERIFY(test::namedControl<PreviewPanel>(*window, "PreviewPanel")->height() > row);
        const int open = test::namedControl<PreviewPanel>(*window, "PreviewPanel")->height();
        // A group has nothing to preview. Closing the area here would make the tree jump whenever
        // the selection passes a group row.
        select(group(1));
        QCOMPARE(test::namedControl<PreviewPanel>(*window, "PreviewPanel")->height(), open);
        // A new list starts closed again, even though the area was open for the old one.
        showTwoGroups();
        QCOMPARE(test::namedControl<PreviewPanel>(*window, "PreviewPanel")->height(), row);
    }

    // On as the window starts: a group of one file is nothing to act on. Switched off and on
    // again, it prunes the lone files at once.
    void theAutoHideSwitchPrunesLoneFilesAtOnce()
    {
        QVERIFY(window->autoHideSingleFileGroups());
        // Turned off before the list arrives, since otherwise lone.txt would be gone before the
        // first count of 3.
        window->setAutoHideSingleFileGroups(false);
        showOutcome({{1, 3, "a1.txt"}, {1, 3, "a2.txt"}, {2, 5, "lone.txt"}});
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListCount")->text(), QStringLiteral("3"));
        openMenu(window->actions().deleteMenu);
        // Uses the entry in the menu and not the setter, so the way from the menu to the window is
        // tested as well.
        window->actions().deleteMenuAutoHide->trigger();
        QVERIFY(window->autoHideSingleFileGroups());
        QCOMPARE(window->model().rowCount(), 1);
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListCount")->text(), QStringLiteral("2"));
        // The list held 3 + 3 + 5 = 11 bytes. Without lone.txt, 6 remain, so the totals follow the
        // pruning and not just the tree.
        QCOMPARE(test::namedControl<QLabel>(*window, "Label_FilesOnListFileSize")->text(), QStringLiteral("6 Byte"));
        window->actions().deleteMenu->hide();
    }

    void theTreeClearsTheHintLineAndNewSearchShowsItsOwn()
    {
        QSignalSpy hints(window.get(), &ResultsWindow::hintRequested);
        QEvent enter(QEvent::Enter);
        // The event is handed to the widget directly, so the result does not depend on where the
        // mouse pointer happens to be.
        QApplication::sendEvent(test::namedControl<ResultView>(*window, "ListView"), &enter);
        QApplication::sendEvent(test::namedControl<QPushButton>(
                                    *test::namedControl<NoDuplicatesPanel>(*window, "NoDupsPanel"), "AdvGlowButton1"),
                                &enter);
        QCOMPARE(hints.size(), 2);
        // An empty text clears the hint line. The tree was entered first, so its signal is the
        // first of the two.
        QCOMPARE(hints.at(0).at(0).toString(), QString());
        QCOMPARE(hints.at(1).at(0).toString(), QStringLiteral("Start <B>New Search</B>. Find Duplicate Files"));
    }

    void theHostPutsTheWindowOnItsPage()
    {
        // No service is filled in, so this also shows that a window can be built without them.
        ResultsWindowHost host(options, state, lang::LanguageNotifier::instance(), ResultsServices{});
        // Declared after the host and so destroyed before it, which deletes the window as the
        // page's child while the host still exists.
        QWidget page;
        QWidget* made = host.create(&page);
        QCOMPARE(made, host.window());
        QCOMPARE(made->parentWidget(), &page);
        QVERIFY2(!page.layout(), "the page is laid out by the main window");
    }

    // Checks both ways to use the panel: first shown directly with a function for its cancel
    // button, then driven by the report that a working thread fills in.
    void theSmallPanelMirrorsWhatTheWorkerPublishes()
    {
        auto* panel = test::namedControl<SmallProgressPanel>(*window, "SmallLoadingPanel");
        window->ShowSmallProgress(10, [this] { window->CancelOperation(); });
        // Building the window left this flag on. Unless it is cleared, the check after the click
        // would pass without the click doing anything.
        state.CancelProcess = false;
        QTest::mouseClick(test::namedControl<QToolButton>(*panel, "JvBitmapButton1"), Qt::LeftButton);
        QVERIFY(state.CancelProcess.load());
        window->HideSmallProgress();

        {
            SmallProgressReport& report = window->ProgressReport();
            // The lock covers the whole set of fields, so a reader cannot see a new position with
            // an old maximum. The block ends before the wait below, because the window could not
            // read the report while this thread still held the lock.
            std::lock_guard hold(report.lock);
            report.show = true;
            report.maximum = 50;
            report.position = 20;
            report.text = "Selecting files";
        }
        // Set after the report is complete, so a window that looks at the status first already
        // finds everything to show.
        state.Status = psSelecting;
        // Nothing here calls the panel. The value must arrive because the window looks at the
        // report by itself while the event loop runs.
        QTRY_COMPARE(test::namedControl<QProgressBar>(*panel, "SmallProgressBar")->value(), 20);
        QVERIFY(panel->isVisible());
        QCOMPARE(test::namedControl<QProgressBar>(*panel, "SmallProgressBar")->maximum(), 50);
        QCOMPARE(test::namedControl<QLabel>(*panel, "SmallLoadingLabel")->text(), QStringLiteral("Selecting files"));
        // The report brings no function to cancel with, so the button used in the first half must
        // be hidden.
        QVERIFY(!test::namedControl<QToolButton>(*panel, "JvBitmapButton1")->isVisible());
        {
            SmallProgressReport& report = window->ProgressReport();
            std::lock_guard hold(report.lock);
            // Asks for the end through the report as well, since a working thread may not touch
            // widgets.
            report.hide = true;
        }
        QTRY_VERIFY(!panel->isVisible());
    }

    void exportWritesTheFormatItsSuffixNames_data()
    {
        // "written" is the name the file must end up with, and "start" is how its text begins.
        // Where "name" and "written" differ, the window has to add the suffix.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("jsonChosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("start");
        QTest::newRow("CSV") << QStringLiteral("list.csv") << false << QStringLiteral("list.csv")
                             << QStringLiteral("group");
        // The suffix wins over the type chosen, which is CSV here, and its capital letters neither
        // matter nor get changed.
        QTest::newRow("JSON") << QStringLiteral("list.JSON") << false << QStringLiteral("list.JSON")
                              << QStringLiteral("[");
        QTest::newRow("no suffix, JSON chosen")
            << QStringLiteral("guiexport") << true << QStringLiteral("guiexport.json") << QStringLiteral("[");
        QTest::newRow("no suffix, CSV chosen")
            << QStringLiteral(".guiexport") << false << QStringLiteral(".guiexport.csv") << QStringLiteral("group");
    }

    // The suffix of the name chooses the format; a name without one takes the type chosen in the
    // dialog, and its suffix.
    void exportWritesTheFormatItsSuffixNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, jsonChosen);
        QFETCH(QString, written);
        QFETCH(QString, start);
        showTwoGroups();
        // Must be set before the trigger, because the fake dialog answers with these two fields.
        exportFile = QString::fromStdString((folder->path() / name.toStdString()).string());
        exportFormat = jsonChosen ? ListFormat::Json : ListFormat::Csv;
        action("ExportList1")->trigger();
        // When a suffix was added, no file may be left under the bare name. For "guiexport" that
        // means only "guiexport.json" exists.
        QCOMPARE(std::filesystem::exists(exportFile.toStdString()), name == written);
        std::ifstream file(folder->path() / written.toStdString(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        QVERIFY2(QString::fromStdString(text.str()).trimmed().startsWith(start, Qt::CaseInsensitive),
                 text.str().c_str());
        // The start alone would also fit an empty list, so one of the file names is looked for
        // too.
        QVERIFY(text.str().find("a2.txt") != std::string::npos);
    }

    // Qt Test joins this to its test by the name in front of "_data", so the test itself can stand
    // further down.
    void everyControlHasANameInBothLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << int(lang::kBuiltInLanguageId);
        QTest::newRow("German") << kGerman;
    }

    void numbersFollowTheLanguageInEveryLocale_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown");
        // The first two texts are the group rows, then the size of one file, the number of files
        // and the total. 1536 bytes are 1.5 KB and three of them 4.5 KB; two files of 2048 make 4
        // KB; together that is 8704 bytes, or 8.5 KB.
        QTest::newRow("English") << int(lang::kBuiltInLanguageId)
                                 << QStringList{"3 Files (1.5 KB each), total group size: 4.5 KB",
                                                "2 Files (2 KB each), total group size: 4 KB", "1.5 KB", "11,694",
                                                "8.5 KB"};
        QTest::newRow("German") << kGerman
                                << QStringList{"3 Dateien (je 1,5 KB), Gesamtgröße der Gruppe: 4,5 KB",
                                               "2 Dateien (je 2 KB), Gesamtgröße der Gruppe: 4 KB", "1,5 KB", "11.694",
                                               "8,5 KB"};
    }

    // Sizes and counts are written in the marks of the language on screen, whatever the locale
    // of the process: here one with a decimal comma.
    void numbersFollowTheLanguageInEveryLocale()
    {
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        // The locale is built inside the temporary folder, so it disappears with it.
        const test::DecimalCommaLocale comma(folder->path() / "locale");
        // Making it depends on a tool of the system. Where that fails the test is skipped, because
        // passing would prove nothing about the decimal comma.
        if (!comma.active())
            QSKIP("localedef cannot make a locale with a decimal comma here");
        lang::LanguageManager::instance().setCurrentLanguageId(static_cast<lang::LangId>(language));
        showOutcome({{1, 1536, "a1"}, {1, 1536, "a2"}, {1, 1536, "a3"}, {2, 2048, "b1"}, {2, 2048, "b2"}});
        {
            std::lock_guard lock(state.SearchLock);
            // Five files would be too few to show a thousands mark, so the count is replaced after
            // the list is up. The size total stays as showOutcome set it.
            state.FilesFound = 11694;
        }
        // Writes the labels again from the changed counters, since setting the state alone tells
        // the window nothing.
        window->StatusbarFill();
        const QAbstractItemModel& model = window->model();
        QCOMPARE((QStringList{group(0).data().toString(), group(1).data().toString(),
                              model.index(0, colSize, group(0)).data().toString(),
                              test::namedControl<QLabel>(*window, "Label_FilesOnListCount")->text(),
                              test::namedControl<QLabel>(*window, "Label_FilesOnListFileSize")->text()}),
                 shown);
    }

    // Brings up the panels that are normally hidden and then collects the controls without a name.
    // The German row goes on to compare some texts and to look for gaps in the translation.
    void everyControlHasANameInBothLanguages()
    {
        QFETCH(int, language);
        lang::LanguageManager::instance().setCurrentLanguageId(static_cast<lang::LangId>(language));
        // An outcome without duplicates brings up the panel for that case, and the next line the
        // small progress panel, so their controls are on screen during the check.
        showOutcome({{-1, 3, "alone.txt"}});
        test::namedControl<SmallProgressPanel>(*window, "SmallLoadingPanel")->ShowSmallProgress(3, [] {});
        const QStringList unnamed = test::unnamedControls(window.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        if (language == kGerman) {
            QCOMPARE(action("PDeleteSelected")->text(), QStringLiteral("Alle markierten Dateien löschen"));
            // One command, one name: the menu's Auto Select is the button's.
            QCOMPARE(action("SmartSelection1")->text(),
                     test::namedControl<QToolButton>(*window, "AutoSelectButton")->text());
            QCOMPARE(test::namedControl<QLabel>(*test::namedControl<NoDuplicatesPanel>(*window, "NoDupsPanel"),
                                                "NoDupsPanelMessage")
                         ->text(),
                     QStringLiteral("Keine doppelten Dateien gefunden."));
            // Every text the window registers has its German line.
            const auto* controller = window->findChild<lang::LanguageController*>();
            const auto german = lang::LanguageManager::instance().windowTexts(controller->section().toStdString());
            QVERIFY(german);
            // With the multiline option the ^ matches at the start of every line, so a line such
            // as "12=Text" gives the number 12.
            const QRegularExpression line(QStringLiteral("^(\\d+)="), QRegularExpression::MultilineOption);
            for (auto it = line.globalMatch(controller->sectionTemplate()); it.hasNext();) {
                const int number = it.next().captured(1).toInt();
                // Looks just for the presence of the number, not at the text. A failure prints the
                // number that has no German line.
                QVERIFY2(german->count(number), qPrintable(QString::number(number)));
            }
        }
    }

private:
    // Finds the command by its object name. A wrong or renamed name gives a null pointer, and the
    // test using it would crash instead of failing.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    QModelIndex group(int row) const { return window->model().index(row, 0); }
    // Rows count in the order now shown. After a sort, file(0, 0) may stand for another file than
    // before, so it is better asked for again than kept.
    QModelIndex file(int groupRow, int row) const { return window->model().index(row, 0, group(groupRow)); }

    void clickNameHeader()
    {
        const QHeaderView* header = test::namedControl<ResultView>(*window, "ListView")->header();
        // A header takes its clicks on the viewport. The point is worked out from where the
        // section lies now, so it still hits after columns have moved.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(colName) + 5, header->height() / 2));
    }

    // Where a panel over the tree belongs: halves rounded toward zero.
    QPoint centred(const QWidget* panel) const
    {
        const QSize tree = test::namedControl<ResultView>(*window, "ListView")->size();
        // A panel wider than the tree gives a negative position: widths of 300 and 303 give -3 / 2
        // = -1, not -2. The window has to round the same way or the comparison is one pixel off.
        return {(tree.width() - panel->width()) / 2, (tree.height() - panel->height()) / 2};
    }

    void select(const QModelIndex& index)
    {
        test::namedControl<ResultView>(*window, "ListView")->setCurrentIndex(index);
        // Brings the commands up to date at once, so a test can check them on its next line
        // without waiting for the window's own check.
        window->UpdateCommands();
    }

    void openMenu(QMenu* menu)
    {
        // popup comes back immediately, while exec would hold the test until the menu was closed.
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible());
    }

    // The files are written into the temporary folder; the statistics are the outcome's.
    void showOutcome(const std::vector<test::MadeFile>& files, std::vector<Problem> problems = {})
    {
        auto shared = std::make_shared<const std::string>(folder->path().string() + "/");
        std::vector<test::MadeFile> placed = files;
        SearchCounters totals;
        for (test::MadeFile& made : placed) {
            made.folder = *shared;
            // The file really has the size given, so the list and the disk agree when the window
            // looks at it.
            folder->write(made.name, std::string(static_cast<size_t>(made.size), 'x'));
            ++totals.Files;
            totals.AllFilesSize += made.size;
            // A file in no group counts towards the files searched but not towards the duplicates
            // found or their size.
            if (made.group >= 0) {
                ++totals.FilesFound;
                totals.DuplicateSize += made.size;
            }
        }
        {
            std::lock_guard lock(state.SearchLock);
            // Copies just the counters and leaves the status and the cancel flag alone, so a test
            // may set those before it shows a list.
            static_cast<SearchCounters&>(state) = totals;
        }
        SearchOutcome outcome = test::MakeOutcome(placed, shared);
        outcome.problems = std::move(problems);
        window->ShowSearchOutcome(outcome);
    }

    // The usual list: two groups of two, with 14 bytes in all. The two sizes differ, so the groups
    // can be told apart.
    void showTwoGroups() { showOutcome({{1, 3, "a1.txt"}, {1, 3, "a2.txt"}, {2, 4, "b1.txt"}, {2, 4, "b2.txt"}}); }

    // Shared by all tests and not reset by init, so a changed setting is still there in the next
    // one.
    settings::Options options;
    OperationState state;
    std::unique_ptr<test::TempFolder> folder;
    // Declared after the options, the state and the folder. Members are destroyed in reverse
    // order, so the window goes before the things it uses, even if cleanup did not run.
    std::unique_ptr<ResultsWindow> window;
    std::vector<ShellCall> shellCalls;
    QString exportFile;
    ListFormat exportFormat = ListFormat::Csv;
    // Counts how often the window asked for a check of the backup folder; init sets it back to
    // zero.
    int backupChecks = 0;
    int lowered = 0;
};

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
