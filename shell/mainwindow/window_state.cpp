/*
 * Moves the main window's state between the settings store and plain values, without touching a
 * window itself. The maximised flag with its restore bounds and the normal placement are two
 * separate sets of keys, each with its own load and save function. The placement's bounds travel
 * as one text of four numbers, which ParseFourIntegers checks before LoadNormalBounds turns them
 * into a rectangle.
 */
#include "shell/mainwindow/window_state.h"

#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"

#include <QStringList>

namespace zendrik::mainwindow {

namespace keys = settings::keys;

StoredWindowState LoadWindowState(const settings::SettingsStore& store)
{
    StoredWindowState state;
    state.maximized = store.value(keys::WinMaximized);
    // Without the flag restoreBounds stays a default QRect, which is not valid, and the stored
    // numbers are not looked at.
    if (state.maximized)
        state.restoreBounds = QRect(store.value(keys::WinOldLeft), store.value(keys::WinOldTop),
                                    store.value(keys::WinOldWidth), store.value(keys::WinOldHeight));
    return state;
}

void SaveWindowState(settings::SettingsStore& store, const StoredWindowState& state)
{
    store.setValue(keys::WinMaximized, state.maximized);
    // Older bounds may stay in the store here. They do no harm, since LoadWindowState reads them
    // only while the flag is true.
    if (!state.maximized)
        return;
    store.setValue(keys::WinOldTop, state.restoreBounds.top());
    store.setValue(keys::WinOldLeft, state.restoreBounds.left());
    store.setValue(keys::WinOldHeight, state.restoreBounds.height());
    store.setValue(keys::WinOldWidth, state.restoreBounds.width());
}

std::optional<std::array<int, 4>> ParseFourIntegers(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> values{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Blanks around a number are dropped, so "10, 20, 30, 40" is accepted, while "10,,30,40"
        // fails because an empty part is not an integer.
        values[size_t(i)] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

std::optional<QRect> LoadNormalBounds(const settings::SettingsStore& store)
{
    const auto edges = ParseFourIntegers(store.value(keys::NormPos));
    if (!edges)
        return std::nullopt;
    const auto [left, top, right, bottom] = *edges;
    // The text "100,50,900,650" becomes a rectangle at 100,50 of 800 by 600. Edges that leave no
    // width or no height, such as "0,0,0,0", make it invalid and count as nothing stored.
    const QRect bounds(left, top, right - left, bottom - top);
    if (!bounds.isValid())
        return std::nullopt;
    return bounds;
}

void SaveWindowPlacement(settings::SettingsStore& store, const QRect& normalBounds, bool minimized, int pixelsPerInch)
{
    constexpr int kShowNormal = 1, kShowMinimized = 2;
    store.setValue(keys::ShowCmd, minimized ? kShowMinimized : kShowNormal);
    store.setValue(keys::Flags, 0);
    store.setValue(keys::PixelsPerInch, pixelsPerInch);
    store.setValue(keys::MinMaxPos, QStringLiteral("-1,-1,-1,-1"));
    // Right and bottom are added up here because QRect::right() is one less than left plus width:
    // left 100 and width 800 must be written as 900, not 899.
    store.setValue(keys::NormPos, QStringLiteral("%1,%2,%3,%4")
                                      .arg(normalBounds.left())
                                      .arg(normalBounds.top())
                                      .arg(normalBounds.left() + normalBounds.width())
                                      .arg(normalBounds.top() + normalBounds.height()));
    store.setValue(keys::FormVersion, 0);
}

}  // namespace zendrik::mainwindow
