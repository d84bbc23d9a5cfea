#pragma once
// The controls of a view a screen reader could not name: every visible widget of the view's
// own window but plain containers, separators and empty labels needs a name.

#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace zendrik::test {

inline QStringList unnamedControls(QWidget* view)
{
    static const QList<QAccessible::Role> containers{
        QAccessible::Client,      QAccessible::Grouping,  QAccessible::Pane,
        QAccessible::Window,      QAccessible::Border,    QAccessible::NoRole,
        QAccessible::LayeredPane, QAccessible::ScrollBar, QAccessible::Separator,
    };
    QStringList unnamed;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(view) || widget->window() != view->window())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        const auto* label = qobject_cast<QLabel*>(widget);
        if (!face || containers.contains(face->role()) || (label && label->text().isEmpty()))
            continue;
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << widget->objectName() + QStringLiteral(" (") +
                           QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
    }
    return unnamed;
}

}  // namespace zendrik::test
