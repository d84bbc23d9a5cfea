#pragma once
// The main window's maximised state in the settings store: "WinMaximized" and, only
// while it is true, the bounds to return to in the four "WinOld..." values.

#include <QRect>

namespace zendrik::settings {
class SettingsStore;
}

namespace zendrik::mainwindow {

struct StoredWindowState {
    bool maximized = false;
    // Missing values read as 0: the window goes to 0,0 with no size, which its minimum
    // size then enlarges.
    QRect restoreBounds;
};

StoredWindowState LoadWindowState(const settings::SettingsStore& store);
void SaveWindowState(settings::SettingsStore& store, const StoredWindowState& state);

}  // namespace zendrik::mainwindow
