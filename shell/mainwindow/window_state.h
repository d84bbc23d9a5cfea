#pragma once
// The main window's maximised state in the settings store: "WinMaximized" and, only
// while it is true, the bounds to return to in the four "WinOld..." values.

#include <QRect>
#include <QString>

#include <array>
#include <optional>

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

// The placement: "NormPos" holds the bounds of the window when it is neither minimised nor
// filling the work area, as "left,top,right,bottom" with right and bottom just past it; "ShowCmd", "Flags", "PixelsPerInch", "MinMaxPos" and
// "FormVersion" go with it.
std::optional<QRect> LoadNormalBounds(const settings::SettingsStore& store);
void SaveWindowPlacement(settings::SettingsStore& store, const QRect& normalBounds, bool minimized, int pixelsPerInch);

// Four integers separated by commas, blanks allowed around them; nothing otherwise.
std::optional<std::array<int, 4>> ParseFourIntegers(const QString& text);

}  // namespace zendrik::mainwindow
