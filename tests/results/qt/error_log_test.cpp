// The error log window: rows newest on top, showing only with rows, the ways to close it with
// its fade, the "Message" column at every size, and the rows of a search's problems.

#include "results/qt/error_log.h"

#include "base/widgets/fade.h"
#include "tests/support/named_control.h"

#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace zendrik;
using results::ErrorLogWindow;

namespace {

// Gives one row as its three columns: type, time and message. Row 0 is the newest. The row must
// exist, since topLevelItem() returns null beyond the last one.
QStringList Row(const ErrorLogWindow& log, int row)
{
    const QTreeWidgetItem* item = test::namedControl<QTreeWidget>(log, "ListView")->topLevelItem(row);
    return {item->text(0), item->text(1), item->text(2)};
}

// Runs `whileShown` once the log is up at full opacity, then ShowLog returns.
template <typename Step>
void ShowAnd(ErrorLogWindow& log, Step whileShown)
{
    // The timer has to run before ShowLog(), which does not return until the log is closed; the
    // check is then made from inside that call. For the same reason `whileShown` must close the
    // log itself.
    auto* poll = new QTimer(&log);
    QObject::connect(poll, &QTimer::timeout, &log, [&log, poll, whileShown] {
        // Full opacity means that the fade-in is over, so a step that closes the log starts from a
        // settled window.
        if (log.isVisible() && log.windowOpacity() == 1.0) {
            // Stopped before the step, so that events handled during it cannot start the step a
            // second time.
            poll->stop();
            whileShown();
        }
    });
    poll->start(10);
    log.ShowLog();
    delete poll;
}

}  // namespace

// The tests build the log window directly and fill it with ErrorMessage() or AddSearchProblems().
// Where the log has to be open, ShowAnd() acts from within the blocking call, and the rows are
// read back through Row(). Only the last test uses the log shared by the whole program.
class ErrorLogTest : public QObject {
    Q_OBJECT
private slots:
    void threeFailuresAreThreeRowsTheLastOnTop()
    {
        QWidget owner;
        ErrorLogWindow log(&owner);
        for (const char* name : {"one", "two", "three"})
            log.ErrorMessage(QStringLiteral("Delete Multiple Items"),
                             QStringLiteral("Failed to delete file:\"%1\"").arg(QLatin1String(name)));
        QCOMPARE(log.RowCount(), 3);
        QCOMPARE(Row(log, 0)[2], QStringLiteral("Failed to delete file:\"three\""));
        QCOMPARE(Row(log, 2)[2], QStringLiteral("Failed to delete file:\"one\""));
        // The time is matched by its form, two digits three times with colons, since its value
        // depends on when the test runs.
        const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Row(log, row)[0], QStringLiteral("Delete Multiple Items"));
            QVERIFY2(time.match(Row(log, row)[1]).hasMatch(), qPrintable(Row(log, row)[1]));
        }
        // The newest row is both the current one and the only one selected; the selection does not
        // grow as rows are added.
        QCOMPARE(test::namedControl<QTreeWidget>(log, "ListView")->currentItem(),
                 test::namedControl<QTreeWidget>(log, "ListView")->topLevelItem(0));
        QCOMPARE(test::namedControl<QTreeWidget>(log, "ListView")->selectedItems().size(), 1);
    }

    void anEmptyLogIsNotShown()
    {
        QWidget owner;
        ErrorLogWindow log(&owner);
        log.ErrorMessage(QStringLiteral("Delete Multiple Items"), QStringLiteral("an earlier run"));
        log.Clear();                                       // the next run starts and logs nothing
        // The timer belongs to the log, so when ShowLog() returns at once, as it should, the log
        // is destroyed and the timer never fires.
        QTimer::singleShot(5000, &log, &QDialog::reject);  // a log shown by mistake still ends the test
        log.ShowLog();
        QCOMPARE(log.RowCount(), 0);
        QVERIFY(!log.isVisible());
    }

    // The number picks the branch in the test below: 0 presses Escape, 1 and 2 click one of two
    // buttons.
    void closingFadesOutAndKeepsTheRows_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Esc") << 0;
        QTest::newRow("close button at the top right") << 1;
        QTest::newRow("&Close") << 2;
    }
    void closingFadesOutAndKeepsTheRows()
    {
        QFETCH(int, way);
        QWidget owner;
        // A known place and size for the owner, so that the log's centre can be compared with the
        // owner's at the end.
        owner.setGeometry(100, 100, 800, 600);
        ErrorLogWindow log(&owner);
        log.ErrorMessage(QStringLiteral("Delete Multiple Items"), QStringLiteral("x"));
        bool fadingOut = false;
        QPoint centre;
        ShowAnd(log, [&] {
            // Taken while the log is open, as the position that counts is the one it was shown at.
            centre = log.geometry().center();
            if (way == 0)
                QTest::keyClick(&log, Qt::Key_Escape);
            else
                QTest::mouseClick(way == 1 ? test::namedControl<QPushButton>(log, "JvBitmapButton4")
                                           : test::namedControl<QPushButton>(log, "AdvGlowButton1"),
                                  Qt::LeftButton);
            // Read right after the key or click, while the log must still be visible and on its
            // way out. Once ShowAnd() has returned the fade is over and could no longer be seen.
            fadingOut = log.isVisible() && chrome::FadingOut(&log);
        });
        QVERIFY(fadingOut);
        QVERIFY(!log.isVisible());
        QCOMPARE(log.windowOpacity(), 0.0);
        // All three ways end as a rejected dialog, and closing leaves the row in place: only
        // Clear() empties a run's rows.
        QCOMPARE(log.result(), int(QDialog::Rejected));
        QCOMPARE(log.RowCount(), 1);
        // Allows two pixels in total, across and down, because halving odd widths and heights
        // rounds.
        QVERIFY((centre - owner.geometry().center()).manhattanLength() <= 2);
    }

    // As it opens, the type and time columns show their texts whole (never narrower than
    // designed), and the "Message" column fills the rest at every size.
    void theColumnsShowTheirTextsAndTheMessageFillsTheRest()
    {
        ErrorLogWindow log(nullptr);
        // A long subject with a letter outside ASCII, so the first column has to fit a text wider
        // than a short English one.
        const QString subject = QStringLiteral("Mehrere Elemente löschen");
        log.ErrorMessage(subject, QStringLiteral("x"));
        // Plain show() returns at once, so the sizes can be changed from here; ShowLog() would
        // block.
        log.show();
        const QFontMetrics metrics(test::namedControl<QTreeWidget>(log, "ListView")->font());
        QVERIFY(test::namedControl<QTreeWidget>(log, "ListView")->columnWidth(0) > metrics.horizontalAdvance(subject));
        QVERIFY(test::namedControl<QTreeWidget>(log, "ListView")->columnWidth(1) >
                metrics.horizontalAdvance(Row(log, 0)[1]));
        // The time is a short text, so the column must also keep a lower limit of 70 pixels.
        QVERIFY(test::namedControl<QTreeWidget>(log, "ListView")->columnWidth(1) >= 70);
        for (const QSize size : {QSize(500, 300), QSize(400, 300), QSize(300, 200), QSize(900, 600)}) {
            log.resize(size);
            // The window does not go below 400 by 300: asking for 300 by 200 gives 400 by 300,
            // while 500 by 300 is taken as it is.
            QCOMPARE(log.size(), size.expandedTo(QSize(400, 300)));
            // The column follows the new size only once events have been handled, so the
            // comparison is repeated until it holds or times out. The message column gets the
            // list's width less the other two columns and 30 pixels.
            QTRY_COMPARE(test::namedControl<QTreeWidget>(log, "ListView")->columnWidth(2),
                         test::namedControl<QTreeWidget>(log, "ListView")->width() -
                             test::namedControl<QTreeWidget>(log, "ListView")->columnWidth(0) -
                             test::namedControl<QTreeWidget>(log, "ListView")->columnWidth(1) - 30);
        }
        log.hide();
    }

    // A new search starts the log afresh: the row of the earlier run is gone and 2 remain. They
    // are added in the order given, so the last problem is on top. A byte that is not valid UTF-8
    // is written out as a backslash, an x and its two hex digits, which keeps the path readable.
    void aSearchsProblemsBecomeTheFirstRows()
    {
        ErrorLogWindow log(nullptr);
        log.ErrorMessage(QStringLiteral("Delete Multiple Items"), QStringLiteral("an earlier run"));
        results::AddSearchProblems(log, {
                                            {"/t/odd\xFF/", ProblemKind::OpenFolder, "Permission denied"},
                                            {"/t/b.bin", ProblemKind::ReadFile, "Input/output error"},
                                        });
        QCOMPARE(log.RowCount(), 2);
        QCOMPARE(Row(log, 0)[0], QStringLiteral("Search"));
        QCOMPARE(Row(log, 0)[2], QStringLiteral("Failed to read file: \"/t/b.bin\" (Input/output error)"));
        QCOMPARE(Row(log, 1)[2], QStringLiteral("Failed to open folder: \"/t/odd\\xFF/\" (Permission denied)"));
    }

    // A run after a search takes only the last run's rows away: the search's stay below its own,
    // and only a run that left rows shows the log; the pages show it with the search's rows too.
    void aRunKeepsTheSearchsRows()
    {
        ErrorLogWindow log(nullptr);
        results::AddSearchProblems(log, {{"/t/locked/", ProblemKind::OpenFolder, "Permission denied"}});
        // Takes nothing away, since the only row is the search's. The next Clear() removes "first
        // run" alone, so that the row count goes 1, 2, 1, 2.
        log.Clear();
        log.ErrorMessage(QStringLiteral("Delete Multiple Items"), QStringLiteral("first run"));
        log.Clear();
        log.ErrorMessage(QStringLiteral("Delete Multiple Items"), QStringLiteral("second run"));
        QCOMPARE(log.RowCount(), 2);
        // Counts only the rows since the last Clear(), unlike RowCount(), which includes the
        // search's.
        QCOMPARE(log.RunRowCount(), 1);
        QCOMPARE(Row(log, 0)[2], QStringLiteral("second run"));
        QCOMPARE(Row(log, 1)[2], QStringLiteral("Failed to open folder: \"/t/locked/\" (Permission denied)"));
        int shownRows = 0;
        ShowAnd(log, [&] {
            shownRows = log.RowCount();
            log.reject();
        });
        QCOMPARE(shownRows, 2);

        log.Clear();  // a run that leaves no row shows nothing
        // Ends the test if the log opens after all. The search's row is still there, but on its
        // own it must not make ShowLog() open the window.
        QTimer::singleShot(5000, &log, &QDialog::reject);
        log.ShowLog();
        QVERIFY(!log.isVisible());
        QCOMPARE(log.RowCount(), 1);
        // Has to be set up before ShowAllRows(), which blocks until the log is closed. The timer
        // fires inside that call, waits for the window and closes it.
        QTimer::singleShot(0, &log, [&] {
            QTRY_VERIFY(log.isVisible());
            log.reject();
        });
        log.ShowAllRows();
        QVERIFY(!log.isVisible());
    }

    // The first call, with a parent, gives the log its main window, and a later call without one
    // returns the same object. The free ErrorMessage() writes into it as well. As a child of
    // `mainWindow` the log goes when the test ends, so the reference must not be kept longer.
    void theProgramHasOneLog()
    {
        QWidget mainWindow;
        ErrorLogWindow& log = results::ErrorLog(&mainWindow);
        QCOMPARE(&results::ErrorLog(), &log);
        QCOMPARE(log.parentWidget(), &mainWindow);
        QVERIFY(log.windowFlags() & Qt::WindowStaysOnTopHint);
        results::ErrorMessage(QStringLiteral("Delete Multiple Items"), QStringLiteral("x"));
        QCOMPARE(log.RowCount(), 1);
    }
};

// The log is a widget, so main() has to create a QApplication, and this macro does so when the Qt
// widgets module is in use.
QTEST_MAIN(ErrorLogTest)
#include "error_log_test.moc"
