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
struct OperationState;
}

namespace zendrik::results {

class ResultsWindow;
class SelectThread;

class AutoSelect : public QObject {
    Q_OBJECT
public:
    // Serves `window`'s Auto Select button, drop-down and menu item; the menus keep their
    // states in `store` (see AutoSelectMenus). Destroy it before the window: a running worker
    // reads the window's records until it is joined here.
    AutoSelect(ResultsWindow& window, OperationState& state, settings::SettingsStore* store,
               lang::LanguageNotifier& notifier);
    ~AutoSelect() override;

    AutoSelectMenus& menus() const { return *menus_; }

public slots:
    // Locks the window and starts the worker; nothing while another command runs.
    void StartAutoSelect();

private:
    // Sets every file of the snapshot to its mark, in one bulk change.
    void SetCheckState(const std::vector<uint8_t>& marks);
    // Unlocks the window and lets the worker go.
    void OnThreadSelectorFinish();

    ResultsWindow& window_;
    OperationState& state_;
    AutoSelectMenus* menus_;
    std::shared_ptr<const SelectionSnapshot> snapshot_;  // of the running worker
    std::unique_ptr<SelectThread> selectThread_;
};

}  // namespace zendrik::results
