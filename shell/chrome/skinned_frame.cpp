/*
 * Gives a frameless window its drawn background, outline, caption buttons, drag band and resize
 * handles. An event filter on the window drives it: a resize leads to LayoutFrame, which rebuilds
 * the pictures for the new size, and a paint draws the stored background. While a handle is
 * dragged a shorter path rebuilds the background alone, and NodeReleased makes up the rest at the
 * end. Maximising is the frame's own state, a plain change of geometry, and it switches off
 * shaping, dragging and handles. The last laid-out size and layoutEnabled_ keep layouts from
 * repeating or nesting.
 */
#include "shell/chrome/skinned_frame.h"

#include "shell/chrome/frame_builds.h"
#include "base/widgets/frame_geometry.h"
#include "shell/chrome/skin_layout.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace zendrik::chrome {

SkinnedFrame::SkinnedFrame(QWidget* window, SkinPictures skin, Options options)
    : QObject(window),
      window_(window),
      skin_(std::move(skin)),
      maximizable_(options.maximizable),
      drag_(new FormDrag(window))
{
    // Both masks are reduced to two colours once, before any stretching, because setShaping looks
    // for exact black.
    skin_.outline = oneBitMask(skin_.outline);
    skin_.dragBand = oneBitMask(skin_.dragBand);

    window_->setWindowFlag(Qt::FramelessWindowHint);
    window_->setAttribute(Qt::WA_OpaquePaintEvent);  // the background covers every pixel
    window_->resize(skin_.background.size());
    if (options.resizable)
        window_->setMinimumSize(skin_.background.size());
    else
        window_->setFixedSize(skin_.background.size());
    // Installed after the first sizing, so those changes start no layout before the buttons,
    // handles and drag band are ready; the constructor lays out explicitly at its end.
    window_->installEventFilter(this);

    if (options.captionButtons)
        createCaptionButtons();
    if (options.resizable) {
        resizer_ = new ObjectResizer(this);
        for (int tag = 0; tag < kHandleCount; ++tag) {
            auto* handle = new ResizeHandle(tag, *resizer_, window_);
            handle->raise();
            handles_[static_cast<std::size_t>(tag)] = handle;
        }
        connect(resizer_, &ObjectResizer::NodeReleased, this, &SkinnedFrame::NodeReleased);
    }

    drag_->setActive(true);
    LayoutFrame();
}

void SkinnedFrame::createCaptionButtons()
{
    minimize_ = new SkinButton(QStringLiteral("caption_minimize"), window_);
    maximize_ = new SkinButton(QStringLiteral("caption_maximize"), window_);
    close_ = new SkinButton(QStringLiteral("caption_close"), window_);
    minimize_->setObjectName(QStringLiteral("MinimizeButton"));
    maximize_->setObjectName(QStringLiteral("MaximizeButton"));
    close_->setObjectName(QStringLiteral("CloseButton"));
    minimize_->setAccessibleName(QStringLiteral("Minimize"));
    maximize_->setAccessibleName(QStringLiteral("Maximize"));
    close_->setAccessibleName(QStringLiteral("Close"));
    connect(minimize_, &QAbstractButton::clicked, window_, &QWidget::showMinimized);
    connect(maximize_, &QAbstractButton::clicked, this, &SkinnedFrame::ToggleMaximized);
    // Goes through the window's close event, so the window can still refuse or delay closing.
    connect(close_, &QAbstractButton::clicked, window_, &QWidget::close);
}

void SkinnedFrame::LayoutFrame()
{
    // Skips a size already laid out, and a resize event arriving from within the work below. An
    // invalid lastLayoutSize_ matches no window size and so forces a layout.
    if (!layoutEnabled_ || window_->size() == lastLayoutSize_)
        return;
    layoutEnabled_ = false;
    lastLayoutSize_ = window_->size();
    PlaceCaptionButtons();
    background_ = BuildBackground(skin_.background, window_->size());
    drag_->setMask(BuildDragMask(skin_.dragBand, window_->width()));
    BuildShapeMaskAndShape();
    // Switched on again before the signal, so a slot that resizes the window gets a proper new
    // layout.
    layoutEnabled_ = true;
    window_->update();
    emit FrameLaidOut();
}

void SkinnedFrame::PlaceCaptionButtons()
{
    // Same order as kCaptionButtonOffsets. In a 617-wide window the left edges come to 573, 548
    // and 522; a frame without caption buttons has null entries.
    const std::array<SkinButton*, 3> buttons{close_, maximize_, minimize_};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i])
            buttons[i]->move(window_->width() - skin::kCaptionButtonOffsets[i], skin::kCaptionButtonTop);
    }
}

void SkinnedFrame::BuildShapeMaskAndShape()
{
    // A maximised window is a full rectangle, so its mask is dropped instead of being rebuilt.
    if (maximized_) {
        shapeMask_ = {};
        setShaping(false);
        return;
    }
    shapeMask_ = BuildShapeMask(skin_.outline, window_->size());
    setShaping(true);
}

void SkinnedFrame::setShaping(bool on)
{
    // Without a mask picture shaping stays off even when asked for. Clearing matters while
    // dragging: a mask made for the old size would cut off the area the window gains.
    shaping_ = on && !shapeMask_.isNull();
    if (!shaping_) {
        window_->clearMask();
        return;
    }
    // White pixels are inside the window, black ones outside. A bitmap's region is its
    // black pixels, so the mask's black pixels are the ones made white here.
    const QImage inside = shapeMask_.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor);
    window_->setMask(QRegion(QBitmap::fromImage(inside)));
}

void SkinnedFrame::ApplyMaximized(bool maximized)
{
    for (auto* button : {minimize_, maximize_, close_}) {
        if (button)
            button->hide();
    }
    // Stored only on the change from normal to maximised; a repeated call with true would
    // otherwise replace the bounds to return to with the maximised ones.
    if (maximized && !maximized_)
        restoreBounds_ = window_->geometry();
    // Must be set before the geometry changes below, because the resize event they cause can run
    // LayoutFrame at once, and that reads this flag to decide on the outline.
    maximized_ = maximized;
    drag_->setActive(!maximized);
    for (auto* handle : handles_) {
        if (handle)
            handle->setVisible(!maximized);
    }
    if (maximize_)
        maximize_->setPictures(maximized ? QStringLiteral("caption_restore") : QStringLiteral("caption_maximize"));

    lastLayoutSize_ = {};  // the outline changes with the state even at the same size
    if (maximized) {
        if (const QScreen* screen = window_->screen())
            window_->setGeometry(screen->availableGeometry());
    } else {
        SetBoundsOnScreen(restoreBounds_);
    }
    // Does the layout when the size did not change and no resize event came; after one that was
    // already handled it returns at once.
    LayoutFrame();
    for (auto* button : {minimize_, maximize_, close_}) {
        if (button)
            button->show();
    }
    window_->update();
    emit MaximizedChanged(maximized);
}

void SkinnedFrame::ToggleMaximized()
{
    ApplyMaximized(!maximized_);
    KeepOnScreen();
}

void SkinnedFrame::KeepOnScreen()
{
    if (const QScreen* screen = window_->screen())
        window_->move(keepOnScreen(window_->frameGeometry(), screen->availableGeometry()));
}

void SkinnedFrame::SetBoundsOnScreen(const QRect& bounds)
{
    // The centre decides: bounds at x 1800, 617 wide, have it at 2108, so with two 1920-wide
    // screens side by side the right one is used. If neither the centre nor the corner is on a
    // screen, as after a monitor was removed, the window's current screen serves.
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (!screen)
        screen = QGuiApplication::screenAt(bounds.topLeft());
    if (!screen)
        screen = window_->screen();
    window_->setGeometry(screen ? fitToWorkArea(bounds, screen->availableGeometry(), window_->minimumSize()) : bounds);
}

void SkinnedFrame::CaptionDoubleClick(QPoint windowPoint)
{
    // Tests the band's mask and not whether dragging is active, so a double click there also
    // restores a maximised window.
    if (maximizable_ && maskHit(drag_->Mask(), windowPoint, drag_->ActiveColor()))
        ToggleMaximized();
}

void SkinnedFrame::NodeReleased()
{
    // Shaping stayed off during the drag; the outline and the band follow once.
    BuildShapeMaskAndShape();
    drag_->setMask(BuildDragMask(skin_.dragBand, window_->width()));
    // The background already has this size from the last move, so the layout counts as done and a
    // further resize event of the same size is skipped.
    lastLayoutSize_ = window_->size();
    window_->update();
    emit FrameLaidOut();
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // True for drags the resizer tracks itself; a resize run by the window system or by code
        // takes the full layout instead.
        if (resizer_ && resizer_->NodePositioning()) {
            // Every move of a handle rebuilds only the background.
            PlaceCaptionButtons();
            setShaping(false);
            background_ = BuildBackground(skin_.background, window_->size());
            window_->update();
            emit Resizing();
        } else {
            LayoutFrame();
        }
        return false;
    case QEvent::Paint: {
        // The filter runs before the window's own paint event, so the background lies beneath
        // whatever the window draws. The painter must end with this block, since a widget can have
        // only one active painter at a time.
        QPainter painter(window_);
        painter.drawImage(0, 0, background_);
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() == Qt::LeftButton)
            CaptionDoubleClick(window_->mapFromGlobal(mouse.globalPosition().toPoint()));
        return false;
    }
    default:
        return false;
    }
}

}  // namespace zendrik::chrome
