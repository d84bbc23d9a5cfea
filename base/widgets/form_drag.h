#pragma once
// Moves a top-level window by the mouse: a left-button press on a pixel of the mask
// that has the active colour (anywhere when there is no mask) starts a move. Where the
// window system can move the window (Wayland compositors ignore a window that moves
// itself), it takes over from the press; elsewhere the window follows the cursor, and
// the release ends it. The helper watches the window's
// mouse events, including those its child widgets pass on; a press elsewhere and a
// release without a move go on to the window unchanged.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QWindow;

namespace zendrik::chrome {

class FormDrag : public QObject {
    Q_OBJECT
public:
    // Hooks the window; not active until Active is set.
    explicit FormDrag(QWidget* form);

    QWidget* ParentForm() const { return form_; }

    const QImage& Mask() const { return mask_; }
    void setMask(const QImage& mask) { mask_ = mask; }
    bool UseMask() const { return useMask_; }
    void setUseMask(bool use) { useMask_ = use; }
    QRgb ActiveColor() const { return activeColor_; }
    void setActiveColor(QRgb colour) { activeColor_ = colour; }
    bool Active() const { return active_; }
    void setActive(bool active);  // switching off ends a move in progress
    bool Moving() const { return cursorDown_; }

    // True when a press at this point of the window would start a move.
    bool IsDragPoint(QPoint windowPoint) const;

    // Hands a move to the window system; false where the platform cannot.
    using SystemMove = std::function<bool(QWindow& window)>;
    void setSystemMove(SystemMove start) { systemMove_ = std::move(start); }

signals:
    void OnStartMove(bool* allow);
    void OnMove();
    void OnEndMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseDown(const QMouseEvent& event);
    bool MouseMove(const QMouseEvent& event);
    bool MouseUp();

    QPointer<QWidget> form_;
    QImage mask_;
    bool useMask_ = true;
    bool active_ = false;
    QRgb activeColor_ = 0xFF000000;  // black
    bool cursorDown_ = false;
    QPoint cursorDiff_;
    SystemMove systemMove_;
};

}  // namespace zendrik::chrome
