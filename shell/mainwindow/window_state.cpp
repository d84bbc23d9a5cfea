#include "window_state.h"

#include "setting_keys.h"
#include "settings_store.h"

namespace zendrik::mainwindow {

namespace keys = settings::keys;

StoredWindowState LoadWindowState(const settings::SettingsStore& store)
{
    StoredWindowState state;
    state.maximized = store.value(keys::WinMaximized);
    if (state.maximized)
        state.restoreBounds = QRect(store.value(keys::WinOldLeft), store.value(keys::WinOldTop),
                                    store.value(keys::WinOldWidth), store.value(keys::WinOldHeight));
    return state;
}

void SaveWindowState(settings::SettingsStore& store, const StoredWindowState& state)
{
    store.setValue(keys::WinMaximized, state.maximized);
    if (!state.maximized)
        return;
    store.setValue(keys::WinOldTop, state.restoreBounds.top());
    store.setValue(keys::WinOldLeft, state.restoreBounds.left());
    store.setValue(keys::WinOldHeight, state.restoreBounds.height());
    store.setValue(keys::WinOldWidth, state.restoreBounds.width());
}

}  // namespace zendrik::mainwindow
