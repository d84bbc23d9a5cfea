#pragma once
// The two menus behind the Auto Select button's arrow. The simple menu offers one choice per
// kind of criterion in a fixed order, as pairs of which at most one item is checked; the
// priority menu has four submenus (primary, secondary and two additional criteria) of radio
// items, each submenu captioned by its template with the chosen item in place of "{$arg}".
// The checked items are kept in the settings store; which menu the arrow opens is not.

#include "results/core/auto_select_menu_codes.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QMenu;

namespace zendrik::lang {
class LanguageNotifier;
}
namespace zendrik::settings {
class SettingsStore;
}

namespace zendrik::results {

class ResultsWindow;

class AutoSelectMenus : public QObject {
    Q_OBJECT
public:
    static constexpr int kSubmenus = 4;

    // Fills the drop-down of `window`'s Auto Select button. Without a store the items start
    // as at the first start and are not kept.
    AutoSelectMenus(ResultsWindow& window, settings::SettingsStore* store, lang::LanguageNotifier& notifier,
                    QObject* parent = nullptr);

    // Which menu the arrow opens: 0 the simple one, 1 the priority one.
    int Tag() const { return tag_; }
    // The criteria of the menu in use.
    SmartSelectOptions BuildOptions() const;

    // The radio items take the captions of the simple menu's items, the clear items "None".
    void SyncPriorityMenuCaptions();
    // Every submenu shows its chosen item in its caption; a submenu without one chooses clear.
    void RefreshPriorityMenu();
    // The submenus' translated captions become their templates.
    void StoreArgumentCaptions();

    QAction* simpleItem(SelectCode code) const { return simpleItems_[code]; }
    QAction* radioItem(int submenu, SelectCode code) const { return radioItems_[size_t(submenu)][code]; }
    QMenu* submenu(int index) const { return submenus_[size_t(index)]; }
    QAction* SWITCH1 = nullptr;  // "Switch to Simple Menu"
    QAction* SWITCH2 = nullptr;  // "Switch to Priority Menu"

public slots:
    // Puts the menu in use into the drop-down, as it opens.
    void fill(QMenu* dropDown);

private:
    void buildSimpleMenu();
    void buildPriorityMenu();
    void registerTexts(lang::LanguageNotifier& notifier);
    void restoreStates();
    void keepStates();
    // Checks the item and captions its submenu with it.
    void choose(int submenu, QAction* item);
    // Switches the menu and opens the drop-down again.
    void switchTo(int tag);
    QAction* separator();

    ResultsWindow& window_;
    settings::SettingsStore* store_;
    int tag_ = 0;
    std::vector<QAction*> simpleActions_;
    std::vector<QAction*> priorityActions_;
    std::array<QAction*, kSelectCodeCount> simpleItems_{};  // by code; none for code 0
    std::array<std::array<QAction*, kSelectCodeCount>, kSubmenus> radioItems_{};
    std::array<QMenu*, kSubmenus> submenus_{};
    // FSmartSelectMenuItemDefCaption: the submenus' caption templates.
    std::array<QString, kSubmenus> templates_;
};

}  // namespace zendrik::results
