#pragma once
// Resizes a widget by handles placed on it: pressing a handle and moving the mouse
// moves the edges the handle's tag names (see frame_geometry.h), within the widget's
// minimum size. Works for a top-level window (screen coordinates) and for a child
// widget (its parent's coordinates) alike; the handles are placed again as the
// widget's size changes. A top-level window is resized by the window system where it
// can (Wayland compositors ignore a window that resizes itself).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QWindow;

namespace zendrik::chrome {

class ObjectResizer;

// A thin, invisible handle on an edge or corner, named by its tag.
class ResizeHandle : public QWidget {
    Q_OBJECT
public:
    ResizeHandle(int tag, ObjectResizer& resizer, QWidget* parent);
    int tag() const { return tag_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int tag_;
    ObjectResizer& resizer_;
};

class ObjectResizer : public QObject {
    Q_OBJECT
public:
    explicit ObjectResizer(QObject* parent = nullptr);

    QWidget* CurrControl() const { return currControl_; }
    bool NodePositioning() const { return nodePositioning_; }
    bool PositionRunTime() const { return positionRunTime_; }
    void setPositionRunTime(bool allowed) { positionRunTime_ = allowed; }

    // Hands a resize of these edges to the window system; false where the platform cannot.
    using SystemResize = std::function<bool(QWindow& window, Qt::Edges edges)>;
    void setSystemResize(SystemResize start) { systemResize_ = std::move(start); }

    void NodeMouseDown(ResizeHandle& handle, Qt::MouseButton button, QPoint globalCursor);
    void NodeMouseMove(ResizeHandle& handle, QPoint globalCursor);
    void NodeMouseUp(ResizeHandle& handle);

    // Puts the handle at its place on its parent.
    static void PositionNodes(ResizeHandle& handle);

signals:
    void NodeMoved(QWidget* control);     // after every change of the control's bounds
    void NodeReleased(QWidget* control);  // when a handle drag ends

private:
    static QPoint cursorIn(const QWidget& control, QPoint globalCursor);

    QPointer<QWidget> currControl_;
    bool nodePositioning_ = false;
    bool positionRunTime_ = true;
    QPoint oldPos_;      // cursor at the press, in the control's parent's coordinates
    QRect startBounds_;  // the control's bounds at the press
    SystemResize systemResize_;
};

}  // namespace zendrik::chrome
