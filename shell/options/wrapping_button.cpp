/*
 * Measures and paints check boxes and radio buttons with wrapped captions, leaving the geometry of
 * indicator and text to the current style. A layout first asks for the height at a given width;
 * the style turns that width into a text width, and the font metrics wrap the caption into it.
 * Painting asks the style for the same text area and wraps with the same flags, so the drawn lines
 * fit the height reported earlier. The base class's size hint serves throughout as the height of a
 * one-line button.
 */
#include "shell/options/wrapping_button.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <climits>

namespace zendrik::options {
namespace {

// Measuring and drawing must share these flags, or the lines would break at different places.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;

// The style's pieces of each kind of button.
template <typename Button>
struct Parts;

template <>
struct Parts<QCheckBox> {
    static constexpr auto indicator = QStyle::SE_CheckBoxIndicator;
    static constexpr auto contents = QStyle::SE_CheckBoxContents;
    static constexpr auto drawIndicator = QStyle::PE_IndicatorCheckBox;
};

template <>
struct Parts<QRadioButton> {
    static constexpr auto indicator = QStyle::SE_RadioButtonIndicator;
    static constexpr auto contents = QStyle::SE_RadioButtonContents;
    static constexpr auto drawIndicator = QStyle::PE_IndicatorRadioButton;
};

}  // namespace

// The fresh policy replaces the base class's own, so the control type is carried over for styles
// that space widgets by it.
template <typename Button>
WrappingButton<Button>::WrappingButton(const QString& text, QWidget* parent) : Button(text, parent)
{
    // Narrower than the text on one line is fine: it wraps.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, this->sizePolicy().controlType());
    policy.setHeightForWidth(true);
    this->setSizePolicy(policy);
}

template <typename Button>
int WrappingButton<Button>::textWidthAt(int width) const
{
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.rect = QRect(0, 0, width, Button::sizeHint().height());
    return this->style()->subElementRect(Parts<Button>::contents, &option, this).width();
}

// The height is practically unlimited so that no line is left out, and the width stays at least 1
// when the indicator leaves no room.
template <typename Button>
QRect WrappingButton<Button>::textBounds(int textWidth) const
{
    return this->fontMetrics().boundingRect(QRect(0, 0, std::max(textWidth, 1), INT_MAX / 2), kTextFlags, this->text());
}

// Adds only what the text needs beyond one line: with a hint of 22, a font height of 16 and text
// 48 high, the result is 22 + 32 = 54. Empty text keeps the hint.
template <typename Button>
int WrappingButton<Button>::heightForWidth(int width) const
{
    const int lines = textBounds(textWidthAt(width)).height();
    return Button::sizeHint().height() + std::max(0, lines - this->fontMetrics().height());
}

template <typename Button>
QSize WrappingButton<Button>::minimumSizeHint() const
{
    int widest = 0;
    for (const QString& word : this->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, this->fontMetrics().size(Qt::TextShowMnemonic, word).width());
    // The indicator and the spacing beside the text take the same room at any width.
    constexpr int kAnyWidth = 1000;
    // If the style leaves 976 of 1000 for text, the surroundings take 24; a widest word of 70 then
    // gives 94.
    return {kAnyWidth - textWidthAt(kAnyWidth) + widest, Button::sizeHint().height()};
}

template <typename Button>
void WrappingButton<Button>::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    // The indicator sits beside the first line.
    QStyleOptionButton firstLine = option;
    firstLine.rect.setHeight(Button::sizeHint().height());
    QStyleOptionButton indicator = option;
    indicator.rect = this->style()->subElementRect(Parts<Button>::indicator, &firstLine, this);
    painter.drawPrimitive(Parts<Button>::drawIndicator, indicator);

    QRect text = this->style()->subElementRect(Parts<Button>::contents, &option, this);
    // Centres the first line within the one-line height, level with the indicator: (22 - 16) / 2
    // moves it down 3.
    text.setTop(text.top() + (firstLine.rect.height() - this->fontMetrics().height()) / 2);
    this->style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignTop | kTextFlags, option.palette,
                                this->isEnabled(), this->text(), QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The bounds are measured from the origin, so they are moved to where the text was drawn.
        focus.rect = textBounds(text.width()).translated(text.topLeft()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The header declares these instantiations extern, so other sources link to the ones made here; a
// further button type also needs its own Parts.
template class WrappingButton<QCheckBox>;
template class WrappingButton<QRadioButton>;

}  // namespace zendrik::options
