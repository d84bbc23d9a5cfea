#pragma once
// A button drawn from three pictures: normal, under the mouse, pressed; faded when off, framed
// while it has the keyboard focus.

#include <QAbstractButton>
#include <QPixmap>

namespace zendrik::chrome {

class SkinButton : public QAbstractButton {
    Q_OBJECT
public:
    // Loads "<name>_normal", "<name>_hover" and "<name>_down" from the skin.
    explicit SkinButton(const QString& name, QWidget* parent = nullptr);

    void setPictures(const QString& name);
    QSize sizeHint() const override;

    enum class Look { Normal, Hover, Down };
    Look look() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPixmap normal_;
    QPixmap hover_;
    QPixmap down_;
};

}  // namespace zendrik::chrome
