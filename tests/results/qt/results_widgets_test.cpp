// The small progress panel and the no-duplicates panel on real widgets.

#include "results/qt/no_dups_panel.h"
#include "results/qt/small_progress_panel.h"
#include "tests/support/named_control.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zendrik::results;

// The panels are driven through their child widgets, which are looked up by object name, so
// renaming a control in a panel breaks these tests.
class ResultsWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void showingStartsEmptyAndTheCancelButtonFollowsTheAction()
    {
        QWidget parent;
        SmallProgressPanel panel(&parent);
        // A child counts as visible once its parent is shown, so the isVisible() checks below
        // depend on this.
        parent.show();
        int cancelled = 0;
        // Leaves a text behind, to show that the next successful ShowSmallProgress clears the
        // label.
        panel.SetSmallProgressText(QStringLiteral("old"));
        panel.ShowSmallProgress(-1, [&] { ++cancelled; });
        QVERIFY(!panel.isVisible());  // a negative maximum shows nothing

        panel.ShowSmallProgress(10, [&] { ++cancelled; });
        QVERIFY(panel.isVisible());
        QCOMPARE(zendrik::test::namedControl<QProgressBar>(panel, "SmallProgressBar")->maximum(), 10);
        QCOMPARE(zendrik::test::namedControl<QProgressBar>(panel, "SmallProgressBar")->value(), 0);
        QVERIFY(zendrik::test::namedControl<QLabel>(panel, "SmallLoadingLabel")->text().isEmpty());
        QVERIFY(zendrik::test::namedControl<QToolButton>(panel, "JvBitmapButton1")->isVisible());
        QTest::mouseClick(zendrik::test::namedControl<QToolButton>(panel, "JvBitmapButton1"), Qt::LeftButton);
        QCOMPARE(cancelled, 1);

        // Without an action there is nothing to cancel, so the button goes. This is checked while
        // the panel is still visible, because hiding the panel would hide the button anyway.
        panel.ShowSmallProgress(5);
        QVERIFY(!zendrik::test::namedControl<QToolButton>(panel, "JvBitmapButton1")->isVisible());
        panel.HideSmallProgress();
        QVERIFY(!panel.isVisible());
    }

    void positionsOutsideTheRangeLeaveTheBarWhereItWas()
    {
        SmallProgressPanel panel;
        panel.ShowSmallProgress(10);
        // The order matters: 4 is set first, then 11 and -1 are ignored and leave it standing.
        // Both ends of the range, 10 and 0, are accepted.
        for (const auto& [value, shown] : {std::pair{4, 4}, {11, 4}, {-1, 4}, {10, 10}, {0, 0}}) {
            panel.SetSmallProgressPos(value);
            QCOMPARE(zendrik::test::namedControl<QProgressBar>(panel, "SmallProgressBar")->value(), shown);
        }
    }

    void theMarqueeGoesBackToTheBarsMaximum()
    {
        SmallProgressPanel panel;
        panel.ShowSmallProgress(8);
        panel.SetSmallProgressStyle(SmallProgressStyle::Marquee);
        // A QProgressBar with minimum and maximum both 0 shows a busy indicator, so the real
        // maximum of 8 has to be remembered elsewhere until the style goes back to Normal.
        QCOMPARE(zendrik::test::namedControl<QProgressBar>(panel, "SmallProgressBar")->maximum(), 0);
        panel.SetSmallProgressStyle(SmallProgressStyle::Normal);
        QCOMPARE(zendrik::test::namedControl<QProgressBar>(panel, "SmallProgressBar")->maximum(), 8);
    }

    void theNoDuplicatesPanelReportsItsButtonsAndMovesByItsCaption()
    {
        QWidget parent;
        parent.resize(800, 600);
        NoDuplicatesPanel panel(&parent);
        panel.resize(NoDuplicatesPanel::kSize);
        panel.move(100, 100);
        parent.show();
        panel.show();
        QSignalSpy newSearch(&panel, &NoDuplicatesPanel::newSearchRequested);
        QSignalSpy closed(&panel, &NoDuplicatesPanel::closed);

        QTest::mouseClick(zendrik::test::namedControl<QPushButton>(panel, "AdvGlowButton1"), Qt::LeftButton);
        QCOMPARE(newSearch.size(), 1);

        const QPoint grip = zendrik::test::namedControl<QLabel>(panel, "NoDupsPanelCaption")->rect().center();
        QTest::mousePress(zendrik::test::namedControl<QLabel>(panel, "NoDupsPanelCaption"), Qt::LeftButton, {}, grip);
        // Built by hand to carry the left button as held during the move. The global position is
        // worked out before the event is sent, because the caption moves along with the panel.
        QMouseEvent move(
            QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
            QPointF(
                zendrik::test::namedControl<QLabel>(panel, "NoDupsPanelCaption")->mapToGlobal(grip + QPoint(30, 20))),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zendrik::test::namedControl<QLabel>(panel, "NoDupsPanelCaption"), &move);
        QTest::mouseRelease(zendrik::test::namedControl<QLabel>(panel, "NoDupsPanelCaption"), Qt::LeftButton, {},
                            grip + QPoint(30, 20));
        // The panel moves by the pointer's offset: 100 + 30 and 100 + 20. The release must not add
        // to that.
        QCOMPARE(panel.pos(), QPoint(130, 120));

        QTest::mouseClick(zendrik::test::namedControl<QToolButton>(panel, "NoDupesPanelCloseButton"), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!panel.isVisible());
        // Closing also shrinks the panel to nothing, so the size it was given from kSize is lost.
        QCOMPARE(panel.size(), QSize(0, 0));
    }
};

QTEST_MAIN(ResultsWidgetsTest)
#include "results_widgets_test.moc"
