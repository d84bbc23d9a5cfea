#pragma once
// The skinned frame of a borderless window: the background picture stretched to the
// window's size and painted under everything, the outline cut from the outline mask,
// moving by the drag band, a double-click on the band to fill the work area and back,
// and, when asked for, the eight resize handles and the three caption buttons.
//
// Attach one to a window right after creating it:
//     auto* frame = new SkinnedFrame(this, mainWindowSkin(), {.resizable = true, .captionButtons = true});
// The window keeps its own children and paint code; the frame paints first.

#include "base/widgets/form_drag.h"
#include "shell/chrome/object_resizer.h"
#include "shell/chrome/skin.h"
#include "shell/chrome/skin_button.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>

#include <array>

namespace zendrik::chrome {

class SkinnedFrame : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool resizable = true;       // eight handles, minimum size = the background's size
        bool captionButtons = true;  // minimise, maximise, close at the top right
        bool maximizable = true;     // a double-click on the band fills the work area
    };

    SkinnedFrame(QWidget* window, SkinPictures skin, Options options);

    // Builds the background, drag band and outline for the window's size, unless they
    // are already built for it.
    void LayoutFrame();
    void PlaceCaptionButtons();

    // The work-area-filling state. ApplyMaximized remembers the bounds to return to,
    // or returns to them; the handles show and dragging works only while not maximised.
    bool Maximized() const { return maximized_; }
    void ApplyMaximized(bool maximized);
    const QRect& RestoreBounds() const { return restoreBounds_; }
    void setRestoreBounds(const QRect& bounds) { restoreBounds_ = bounds; }
    // What the maximise button and a double-click on the band do: toggle, then keep
    // the window on the screen.
    void ToggleMaximized();
    // Moves the window so that it stays reachable on its screen's work area.
    void KeepOnScreen();
    // Gives the window these bounds, fitted into the work area of the screen they land on:
    // stored bounds may come from a bigger screen, or be plainly wrong.
    void SetBoundsOnScreen(const QRect& bounds);

    const QImage& Background() const { return background_; }
    const QImage& ShapeMask() const { return shapeMask_; }  // null while maximised
    const QImage& DragMask() const { return drag_->Mask(); }
    bool ShapingOn() const { return shaping_; }

    FormDrag& Drag() const { return *drag_; }
    ObjectResizer* Resizer() const { return resizer_; }  // none unless resizable
    ResizeHandle* Handle(int tag) const { return handles_[static_cast<std::size_t>(tag)]; }
    SkinButton* MinimizeButton() const { return minimize_; }  // none without caption buttons
    SkinButton* MaximizeButton() const { return maximize_; }
    SkinButton* CloseButton() const { return close_; }

signals:
    void FrameLaidOut();  // the pictures are built for a new size
    void Resizing();      // a handle drag changed the size (background only)
    void MaximizedChanged(bool maximized);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CaptionDoubleClick(QPoint windowPoint);
    void BuildShapeMaskAndShape();
    void setShaping(bool on);
    void NodeReleased();
    void createCaptionButtons();

    QWidget* window_;
    SkinPictures skin_;
    bool maximizable_;
    FormDrag* drag_;
    ObjectResizer* resizer_ = nullptr;
    std::array<ResizeHandle*, 8> handles_{};
    SkinButton* minimize_ = nullptr;
    SkinButton* maximize_ = nullptr;
    SkinButton* close_ = nullptr;

    QImage background_;
    QImage shapeMask_;
    bool shaping_ = false;
    bool layoutEnabled_ = true;
    QSize lastLayoutSize_;
    bool maximized_ = false;
    QRect restoreBounds_;
};

}  // namespace zendrik::chrome
