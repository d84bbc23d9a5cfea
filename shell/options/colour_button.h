#pragma once
// A button that shows a colour and drops down a palette of colours with an "&Other..."
// entry, which opens the full colour dialog.

#include <QColor>
#include <QToolButton>

#include <functional>

class QAction;

namespace zendrik::options {

class ColourButton : public QToolButton {
    Q_OBJECT
public:
    // Asks the user for a colour, starting at the given one; invalid when cancelled.
    using ColourDialog = std::function<QColor(const QColor& start, QWidget* parent)>;

    explicit ColourButton(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);  // no signal

    QAction* otherAction() const { return other_; }
    void setColourDialog(ColourDialog dialog) { dialog_ = std::move(dialog); }

    // The palette's colours, in the order shown.
    static const QList<QColor>& paletteColours();

signals:
    void colourChosen(const QColor& colour);

private:
    void choose(const QColor& colour);

    QColor colour_;
    QAction* other_;
    ColourDialog dialog_;
};

}  // namespace zendrik::options
