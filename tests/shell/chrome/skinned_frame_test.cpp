// The skinned frame on a real window: builds at the design size and stretched, the
// resize handles, the drag band, double-click to fill the work area and back.

#include "shell/chrome/frame_builds.h"
#include "base/widgets/frame_geometry.h"
#include "shell/chrome/skinned_frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace zendrik::chrome;

namespace {

// Sends a mouse event to the widget at a point of the widget, with the global
// position the screen would give.
void mouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    // Worked out for each event, so it is right even after an earlier event has moved the widget.
    const QPoint global = widget->mapToGlobal(local);
    // Qt reports the buttons held after the event, so a release has none left. A move has a held
    // button but no button that caused it, hence the NoButton below.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    // sendEvent() returns after the widget has handled the event, so callers can check the result
    // at once.
    QApplication::sendEvent(widget, &event);
}

// Presses at `from` (a point of the widget), moves by `by` in steps and releases.
void drag(QWidget* widget, QPoint from, QPoint by)
{
    // Taken once, before anything moves. The dragged widget may travel with the pointer, and a
    // start mapped again at each step would add that travel twice.
    const QPoint startGlobal = widget->mapToGlobal(from);
    mouse(widget, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 4; ++step) {
        // Four steps, the last exactly at `by`. QPoint rounds the division: (40, 25) gives (10,
        // 6), (20, 13), (30, 19), (40, 25).
        const QPoint global = startGlobal + by * step / 4;
        // The local point is mapped back from the global one at each step, because the widget may
        // have moved since the last.
        QMouseEvent move(QEvent::MouseMove, QPointF(widget->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    const QPoint endGlobal = startGlobal + by;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(widget->mapFromGlobal(endGlobal)), QPointF(endGlobal),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

// Each test gets a new window with a new frame on it, so sizes, masks and hooks do not carry over.
// Most tests send the mouse events themselves through mouse() and drag(), which go straight to the
// widget, and then compare the window's geometry and the frame's pictures with what the build
// functions give for the same size.
class SkinnedFrameTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        // The frame goes on before show(), because it makes the window frameless, and changing
        // window flags hides a window that is already visible.
        frame = new SkinnedFrame(window.get(), mainWindowSkin(), {});
        // Leaves room above and to the left for the test that drags the top left corner by (-20,
        // -15).
        window->move(60, 40);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void atTheDesignSizeTheFrameIsThePictures()
    {
        const SkinPictures skin = mainWindowSkin();
        QCOMPARE(window->size(), QSize(617, 462));
        QCOMPARE(window->minimumSize(), QSize(617, 462));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        // QImage's comparison counts different formats as different pictures, so the skin picture
        // is converted first.
        QCOMPARE(frame->Background(), skin.background.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(frame->ShapeMask(), oneBitMask(skin.outline));
        // The drag mask is built for the full window width of 617, so it is compared with such a
        // build and not with the picture itself.
        QCOMPARE(frame->DragMask(), BuildDragMask(oneBitMask(skin.dragBand), 617));
        QVERIFY(frame->ShapingOn());
        // The outline: a corner pixel is outside, the middle inside.
        QVERIFY(!window->mask().contains(QPoint(0, 0)));
        QVERIFY(window->mask().contains(QPoint(300, 200)));
        // What the window shows is the background.
        QCOMPARE(window->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(300, 30),
                 frame->Background().pixel(300, 30));
    }

    void captionButtonsSitAtTheirDistancesFromTheRightEdge()
    {
        QCOMPARE(frame->CloseButton()->x(), 617 - 44);
        QCOMPARE(frame->MaximizeButton()->x(), 617 - 69);
        QCOMPARE(frame->MinimizeButton()->x(), 617 - 95);
        // Resized from code, without a handle, so the buttons have to follow any resize: the close
        // button goes from x 573 to 673.
        window->resize(717, 522);
        QCOMPARE(frame->CloseButton()->x(), 717 - 44);
        QCOMPARE(frame->MinimizeButton()->x(), 717 - 95);
    }

    void theBottomRightHandleStretchesTheFrame()
    {
        const QPoint topLeft = window->pos();
        ResizeHandle* handle = frame->Handle(4);
        QSignalSpy laidOut(frame, &SkinnedFrame::FrameLaidOut);
        QSignalSpy resizing(frame, &SkinnedFrame::Resizing);
        // The events are sent one by one, not with drag(), because the state while the handle is
        // held is checked before the release.
        mouse(handle, QEvent::MouseButtonPress, {10, 10});
        // Fixed before the move, since the handle travels with the corner of the window.
        const QPoint global = handle->mapToGlobal(QPoint(10, 10)) + QPoint(100, 60);
        QMouseEvent move(QEvent::MouseMove, QPointF(handle->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        // While the handle is held: the background follows, the outline is off.
        QCOMPARE(window->size(), QSize(717, 522));
        // The shape is left off during the drag and set again on release.
        QVERIFY(!frame->ShapingOn());
        QCOMPARE(resizing.count(), 1);
        QCOMPARE(frame->Background(), BuildBackground(mainWindowSkin().background, {717, 522}));
        mouse(handle, QEvent::MouseButtonRelease, handle->mapFromGlobal(global));

        QCOMPARE(window->pos(), topLeft);
        QVERIFY(frame->ShapingOn());
        // The spy was there from before the press, so the count of 1 shows that the layout is
        // announced once, at the release, and not for the move as well.
        QCOMPARE(laidOut.count(), 1);
        QCOMPARE(frame->ShapeMask(), BuildShapeMask(oneBitMask(mainWindowSkin().outline), {717, 522}));
        QCOMPARE(frame->DragMask().width(), 717);
        QCOMPARE(handle->geometry(), handleRect(4, {717, 522}));
        QCOMPARE(frame->Handle(3)->geometry(), handleRect(3, {717, 522}));
    }

    void theTopLeftHandleMovesTheTopLeftCorner()
    {
        const QRect before = window->geometry();
        drag(frame->Handle(0), {5, 5}, {-20, -15});
        // Right and bottom stay where they were, so the window grows by 20 columns and 15 rows to
        // 637 x 477.
        QCOMPARE(window->geometry(), before.adjusted(-20, -15, 0, 0));
    }

    void theMinimumSizeHoldsAndTheRightEdgeStays()
    {
        const QRect before = window->geometry();
        // Handle 7 is on the left edge. Pulling it 150 to the right asks for a width of 467, below
        // the minimum of 617; the left edge has to stop, or the window would be pushed to the
        // right.
        drag(frame->Handle(7), {2, 200}, {150, 0});
        QCOMPARE(window->geometry(), before);
        // Handle 5 is on the bottom edge, and 80 rows up would give 382, below the minimum of 462.
        drag(frame->Handle(5), {300, 2}, {0, -80});
        QCOMPARE(window->geometry(), before);
    }

    void theDragBandMovesTheWindowAndTheRestDoesNot()
    {
        const QPoint before = window->pos();
        drag(window.get(), {300, 30}, {40, 25});
        QCOMPARE(window->pos(), before + QPoint(40, 25));
        // Row 250 lies below the drag band, so the window stays where the first drag left it.
        drag(window.get(), {300, 250}, {40, 25});  // the content area
        QCOMPARE(window->pos(), before + QPoint(40, 25));
    }

    void theWindowSystemMovesAndResizesWhereItCan()
    {
        int moves = 0;
        QList<Qt::Edges> resizes;
        // Returning true tells the frame that the window system has taken the move over, so the
        // frame must not move the window as well.
        frame->Drag().setSystemMove([&](QWindow& handle) {
            // A failing QCOMPARE does a plain `return;`, which a lambda returning bool cannot
            // contain, so it sits in a void lambda of its own.
            [&] { QCOMPARE(&handle, window->windowHandle()); }();
            ++moves;
            return true;
        });
        frame->Resizer()->setSystemResize([&](QWindow&, Qt::Edges edges) {
            resizes << edges;
            return true;
        });
        const QRect before = window->geometry();
        drag(window.get(), {300, 30}, {40, 25});
        drag(frame->Handle(4), {10, 10}, {100, 60});
        drag(frame->Handle(0), {5, 5}, {-20, -15});
        // One move for the whole drag, although drag() sends four mouse moves.
        QCOMPARE(moves, 1);
        // The extra parentheses keep the macro from splitting the list at its comma.
        QVERIFY(resizes == (QList<Qt::Edges>{Qt::RightEdge | Qt::BottomEdge, Qt::LeftEdge | Qt::TopEdge}));
        QCOMPARE(window->geometry(), before);      // nothing moved or resized by hand as well
        drag(window.get(), {300, 250}, {40, 25});  // the content area starts no move
        QCOMPARE(moves, 1);
    }

    void aDoubleClickOnTheBandFillsTheWorkAreaAndBack()
    {
        const QRect before = window->geometry();
        mouse(window.get(), QEvent::MouseButtonDblClick, {200, 300});  // not the band
        QVERIFY(!frame->Maximized());

        mouse(window.get(), QEvent::MouseButtonDblClick, {300, 30});
        QVERIFY(frame->Maximized());
        QCOMPARE(window->geometry(), window->screen()->availableGeometry());
        QVERIFY(!frame->ShapingOn());
        // An empty mask means that none is set, so the whole rectangle shows, with no cut corners.
        QVERIFY(window->mask().isEmpty());
        QVERIFY(!frame->Handle(0)->isVisible());
        QVERIFY(!frame->Drag().Active());
        // The old geometry is kept while the window is filled, and the second double-click goes
        // back to it.
        QCOMPARE(frame->RestoreBounds(), before);
        // While maximised the band does not move the window.
        const QPoint filled = window->pos();
        drag(window.get(), {300, 30}, {40, 25});
        QCOMPARE(window->pos(), filled);

        mouse(window.get(), QEvent::MouseButtonDblClick, {300, 30});
        QVERIFY(!frame->Maximized());
        QCOMPARE(window->geometry(), before);
        QVERIFY(frame->ShapingOn());
        QVERIFY(frame->Handle(0)->isVisible());
        QVERIFY(frame->Drag().Active());
        // The mask is built again at the restored size, not left at the size of the work area.
        QCOMPARE(frame->ShapeMask().size(), before.size());
    }

    void theMaximiseButtonTogglesToo()
    {
        QTest::mouseClick(frame->MaximizeButton(), Qt::LeftButton);
        QVERIFY(frame->Maximized());
        QTest::mouseClick(frame->MaximizeButton(), Qt::LeftButton);
        QVERIFY(!frame->Maximized());
    }

    void aDisabledCaptionButtonIsDrawnFaded()
    {
        SkinButton* button = frame->MinimizeButton();
        const QImage enabled = button->grab().toImage();
        button->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        // Being disabled does not change the look; the fading is added when the button is drawn.
        QCOMPARE(button->look(), SkinButton::Look::Normal);
        button->setEnabled(true);
        QCOMPARE(disabled.size(), enabled.size());
        QVERIFY(disabled != enabled);
    }

    void theCloseButtonClosesTheWindow()
    {
        QTest::mouseClick(frame->CloseButton(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

private:
    std::unique_ptr<QWidget> window;
    // Set again by each init(). It is not deleted here and must not be used after cleanup() has
    // destroyed the window.
    SkinnedFrame* frame = nullptr;
};

QTEST_MAIN(SkinnedFrameTest)
#include "skinned_frame_test.moc"
