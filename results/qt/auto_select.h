#pragma once
// Auto Select in the results window: in every group one copy is kept by the criteria of the
// Auto Select menus and all others are checked. The window is locked meanwhile, and repaints
// and shows the progress; a worker applies the rule to a snapshot of the groups and the marks
// come back to this thread, where they are set in one bulk change.

#include "results/qt/auto_select_menus.h"

#include <QObject>

#include <memory>
#include <vector>

namespace zendrik {
struct TOperationState;
}

namespace zendrik::results {

class TResultsWindow;
class TSelectThread;

class TAutoSelect : public QObject {
    Q_OBJECT
public:
    // Serves `window`'s Auto Select button, drop-down and menu item; the menus keep their
    // states in `store` (see TAutoSelectMenus). Destroy it before the window: a running worker
    // reads the window's records until it is joined here.
    TAutoSelect(TResultsWindow& window, TOperationState& state, settings::SettingsStore* store,
                lang::LanguageNotifier& notifier);
    ~TAutoSelect() override;

    TAutoSelectMenus& menus() const { return *menus_; }

public slots:
    // Locks the window and starts the worker; nothing while another command runs.
    void StartAutoSelect();

private:
    // Sets every file of the snapshot to its mark, in one bulk change.
    void SetCheckState(const std::vector<uint8_t>& marks);
    // Unlocks the window and lets the worker go.
    void OnThreadSelectorFinish();

    TResultsWindow& window_;
    TOperationState& state_;
    TAutoSelectMenus* menus_;
    std::shared_ptr<const TSelectionSnapshot> snapshot_;  // of the running worker
    std::unique_ptr<TSelectThread> SelectThread;
};

}  // namespace zendrik::results
