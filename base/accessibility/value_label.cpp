/*
 * Joins a value label to the control that captions it and exposes the pair to assistive
 * technology. ValueLabel builds the plain value and the spoken name; ValueLabelAccessible serves
 * them as name, value and read-only text, and reports the caption as a relation. All offsets refer
 * to plainText(), not to the label's markup.
 */
#include "base/accessibility/value_label.h"

#include "base/accessibility/accessible_interfaces.h"

#include <QTextDocumentFragment>

#include <algorithm>

namespace zendrik::accessibility {

namespace {

// What a control says it is: a label's text, a bar's name, without the mnemonic's ampersand.
QString CaptionText(QWidget* caption)
{
    QAccessibleInterface* face = caption ? QAccessible::queryAccessibleInterface(caption) : nullptr;
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

}  // namespace

ValueLabel::ValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    ReadAsValue(this);
}

// The caption is not owned: it is held by a QPointer that turns null when the widget is destroyed,
// after which the value is read alone. A caption that already has a buddy keeps it, so one caption
// can serve several values.
void ValueLabel::setCaption(QWidget* caption)
{
    caption_ = caption;
    // A caption label of one value points to it, so the pair is related both ways.
    if (auto* label = qobject_cast<QLabel*>(caption); label && !label->buddy())
        label->setBuddy(this);
}

QString ValueLabel::plainText() const
{
    const QString shown = text();
    // AutoText is resolved with the same test QLabel uses, so tags are stripped only where the
    // label renders them; in a PlainText label they are part of the value.
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    return (rich ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown).simplified();
}

QString ValueLabel::spokenName() const
{
    QString caption = CaptionText(caption_);
    // The colon is taken off and put back below, so "Status:" and "Status" both give "Status:
    // Process Finished.". The empty check follows the chop, so a caption of a lone colon counts as
    // none.
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    if (caption.isEmpty())
        return plainText();
    return caption + QStringLiteral(": ") + plainText();
}

ValueLabelAccessible::ValueLabelAccessible(ValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

const ValueLabel& ValueLabelAccessible::label() const
{
    return *static_cast<const ValueLabel*>(widget());
}

QString ValueLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return widget()->accessibleName().isEmpty() ? label().spokenName() : widget()->accessibleName();
    if (t == QAccessible::Value)
        return label().plainText();
    return QAccessibleWidget::text(t);
}

QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
ValueLabelAccessible::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    QWidget* caption = label().caption();
    QAccessibleInterface* face = caption ? QAccessible::queryAccessibleInterface(caption) : nullptr;
    // Qt finds a caption whose buddy this is; any other is added here.
    if ((match & QAccessible::Label) && face &&
        std::none_of(related.begin(), related.end(), [face](const auto& one) { return one.first == face; }))
        related.append({face, QAccessible::Label});
    return related;
}

void* ValueLabelAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast matters: with two base classes, the void pointer must address the text interface's
    // own part of the object, not its start.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void ValueLabelAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ValueLabelAccessible::text(int startOffset, int endOffset) const
{
    const QString value = label().plainText();
    // A negative or too large end means the end of the value: for "Process Finished." (17
    // characters), 8 to -1 gives "Finished.". A start that is negative or beyond the end gives an
    // empty string.
    if (endOffset < 0 || endOffset > value.size())
        endOffset = int(value.size());
    return startOffset < 0 || startOffset > endOffset ? QString() : value.mid(startOffset, endOffset - startOffset);
}

int ValueLabelAccessible::characterCount() const
{
    return int(label().plainText().size());
}

// Reports no formatting, over an empty range at the offset asked for.
QString ValueLabelAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

}  // namespace zendrik::accessibility
