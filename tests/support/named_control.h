#pragma once
// A control of a window found by its object name, the name the language files know it by, so a
// test reads the window as a user sees it and not through its members.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace zendrik::test {

template <typename Control>
Control* namedControl(const QObject& window, const char* name)
{
    auto* control = window.findChild<Control*>(QLatin1String(name));
    if (!control)
        qFatal("no control named %s of type %s", name, Control::staticMetaObject.className());
    return control;
}

}  // namespace zendrik::test
