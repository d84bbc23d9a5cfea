#pragma once
// Check boxes and radio buttons whose text wraps onto further lines when the row is
// too narrow for it, so a long caption or a long translation is never cut. Layouts see
// the height the text needs at the width they give.

#include <QCheckBox>
#include <QRadioButton>

namespace zendrik::options {

template <typename Button>
class WrappingButton : public Button {
public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;  // as narrow as the longest word

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

private:
    // The width the text has in a button of the given width, as the style lays it out.
    int textWidthAt(int width) const;
    QRect textBounds(int textWidth) const;
};

using WrappingCheckBox = WrappingButton<QCheckBox>;
using WrappingRadioButton = WrappingButton<QRadioButton>;

extern template class WrappingButton<QCheckBox>;
extern template class WrappingButton<QRadioButton>;

}  // namespace zendrik::options
