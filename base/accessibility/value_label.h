#pragma once
// A label that shows a value beside the label that says what the value is ("Status:" and
// "Process Finished.", "Duplicate Files:" and "2"). A screen reader reads it as one label
// named "Status: Process Finished.", whose text is the value and which is labelled by its
// caption, in whatever language the two labels show.

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace zendrik::accessibility {

class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The control that says what the value is: a label, or the progress bar a percentage is of.
    void setCaption(QWidget* caption);
    QWidget* caption() const { return caption_; }

    // The value as a screen reader reads it: the text without markup.
    QString plainText() const;
    // "Caption: value", the caption's trailing colon kept once.
    QString spokenName() const;

private:
    QPointer<QWidget> caption_;
};

class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ValueLabelAccessible(ValueLabel* label);

    QString text(QAccessible::Text t) const override;
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The value, read only.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const ValueLabel& label() const;
};

}  // namespace zendrik::accessibility
