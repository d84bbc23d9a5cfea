/*
 * Builds two sets of menu actions for choosing which copy of a group to keep, and turns the
 * checked ones into select options. The constructor creates the actions of both menus, hands their
 * texts to a language controller, restores the stored checks and only then connects the saving.
 * The simple menu's items hold the translated criterion captions; the radio items copy them, and
 * each submenu's title is its template filled with the chosen item's text. tag_ decides which set
 * fill puts into the drop-down and which one BuildOptions reads.
 */
#include "results/qt/auto_select_menus.h"

#include "base/lang/qt/lang_qt.h"
#include "base/lang/qt/language_controller.h"
#include "results/qt/results_window.h"
#include "base/settings/settings_store.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <string>

namespace zendrik::results {
namespace {

constexpr auto kSection = "AutoSelectMenus";
// Object names built from these prefixes double as settings keys once "_Checked" is appended, as
// in "OPT_MenuItem_Radio_KeepNewest1_Checked". Changing a prefix or a word makes the item look up
// another key.
constexpr auto kSimplePrefix = "OPT_MenuItem_SmartSelectionOptions_";
constexpr auto kRadioPrefix = "OPT_MenuItem_Radio_";

struct SimpleItem {
    const char* word;  // the name is kSimplePrefix + word
    const char* caption;
};

// The simple menu's criterion items, by code.
constexpr SimpleItem kSimpleItems[kSelectCodeCount] = {
    {nullptr, nullptr},
    {"KeepFirst", "Keep First in group"},
    {"KeepLast", "Keep Last in group"},
    {"KeepOldest", "Keep Oldest"},
    {"KeepNewest", "Keep Newest"},
    {"KeepwithshortestPath", "Keep with shortest Path"},
    {"KeepwithlongestPath", "Keep with longest Path"},
    {"KeepwithshortestFilename", "Keep with shortest Filename"},
    {"KeepwithlongestFilename", "Keep with longest Filename"},
};

// The simple menu's criterion items from top to bottom; scNone: a separator.
constexpr SelectCode kSimpleLayout[] = {scNone,         scKeepNewest,  scKeepOldest, scNone,
                                        scShortestPath, scLongestPath, scNone,       scShortestName,
                                        scLongestName,  scKeepFirst,   scKeepLast,   scNone};

// The radio items' words, by code: the name is kRadioPrefix + word + the submenu's number.
constexpr const char* kRadioWords[kSelectCodeCount] = {
    "none", "KeepFirst", "KeepLast", "KeepOldest", "KeepNewest", "ShortPath", "LongPath", "ShortName", "LongName"};

// A submenu's radio items from top to bottom; a separator comes before the last (clear). The
// fourth submenu lists oldest before newest.
using RadioOrder = std::array<SelectCode, kSelectCodeCount>;
constexpr RadioOrder kRadioOrder = {scKeepFirst,   scKeepLast,     scKeepNewest,  scKeepOldest, scShortestName,
                                    scLongestName, scShortestPath, scLongestPath, scNone};
constexpr RadioOrder kFourthRadioOrder = {scKeepFirst,   scKeepLast,     scKeepOldest,  scKeepNewest, scShortestName,
                                          scLongestName, scShortestPath, scLongestPath, scNone};

struct Submenu {
    const char* name;
    const char* captionTemplate;
    const RadioOrder& items;
};

// A row's index k picks its template property and its array slots, and k + 1 ends its radio items'
// names. Reordering the rows would therefore hand the stored checks to other submenus.
constexpr Submenu kSubmenuRows[AutoSelectMenus::kSubmenus] = {
    {"PrimaryArgument1", "Primary Argument: {$arg}", kRadioOrder},
    {"PrimaryArgumentarg1", "Secondary Argument: {$arg}", kRadioOrder},
    {"AdditionalArgumentarg1", "Additional Argument: {$arg}", kRadioOrder},
    {"AdditionalArgumentarg2", "Additional Argument: {$arg}", kFourthRadioOrder},
};

// The dynamic property that holds a submenu's translatable template.
QByteArray templateProperty(int submenu)
{
    // Submenu 0 uses "template1", submenu 3 "template4".
    return "template" + QByteArray::number(submenu + 1);
}

QAction* named(QAction* action, const QString& name)
{
    action->setObjectName(name);
    return action;
}

}  // namespace

AutoSelectMenus::AutoSelectMenus(ResultsWindow& window, settings::SettingsStore* store,
                                 lang::LanguageNotifier& notifier, QObject* parent)
    : QObject(parent),
      window_(window),
      store_(store)
{
    setObjectName(QLatin1String(kSection));
    buildSimpleMenu();
    buildPriorityMenu();
    registerTexts(notifier);
    // Needs both menus complete: checking a simple item reaches for its partner, and the radio
    // items are looked up by code.
    restoreStates();
    StoreArgumentCaptions();
    RefreshPriorityMenu();
    // Connected last, so the checks set while restoring and refreshing are not written back to the
    // store.
    keepStates();
    // After the controller's own handler, which has translated the templates by then.
    connect(&notifier, &lang::LanguageNotifier::languageChanged, this, [this] {
        // The templates are reread first, since the refresh fills them into the submenu titles.
        StoreArgumentCaptions();
        RefreshPriorityMenu();
    });
}

QAction* AutoSelectMenus::separator()
{
    // Each place needs its own separator, because a menu shows the same action only once. Owned by
    // this object, it outlives the clearing of the drop-down.
    auto* line = new QAction(this);
    line->setSeparator(true);
    return line;
}

void AutoSelectMenus::buildSimpleMenu()
{
    auto* title = named(new QAction(QStringLiteral("Select What Files To Keep"), this),
                        QStringLiteral("SelectWhatFilesToKeep1"));
    // Disabled, so it serves as a heading and cannot be chosen.
    title->setEnabled(false);
    simpleActions_.push_back(title);
    for (const SelectCode code : kSimpleLayout) {
        if (code == scNone) {
            simpleActions_.push_back(separator());
            continue;
        }
        const SimpleItem& row = kSimpleItems[code];
        auto* item = named(new QAction(QString::fromUtf8(row.caption), this),
                           QLatin1String(kSimplePrefix) + QLatin1String(row.word));
        item->setCheckable(true);
        // A pair holds at most one checked item.
        connect(item, &QAction::toggled, this, [this, code](bool checked) {
            // Unchecking leaves the partner alone, so a pair may have both items off and the two
            // handlers cannot call each other in a circle. The partner is looked up when the
            // signal arrives, as it may not have been created yet when this is connected.
            if (checked)
                simpleItems_[SimplePartner(code)]->setChecked(false);
        });
        simpleItems_[code] = item;
        simpleActions_.push_back(item);
    }
    SWITCH2 = named(new QAction(QStringLiteral("Switch to Priority Menu"), this), QStringLiteral("SWITCH2"));
    connect(SWITCH2, &QAction::triggered, this, [this] { switchTo(1); });
    simpleActions_.push_back(SWITCH2);
}

void AutoSelectMenus::buildPriorityMenu()
{
    for (int k = 0; k < kSubmenus; ++k) {
        const Submenu& row = kSubmenuRows[k];
        QMenu* menu = new QMenu(&window_.autoSelectMenu());
        menu->setObjectName(QLatin1String(row.name));
        setProperty(templateProperty(k), QString::fromUtf8(row.captionTemplate));
        // Exclusive by default: checking one item, by click or from code, unchecks the submenu's
        // previous one.
        auto* group = new QActionGroup(this);
        for (const SelectCode code : row.items) {
            // Unlike in the simple menu, scNone is also a real item here, the clear one, so the
            // loop goes on to create it below the separator.
            if (code == scNone)
                menu->addSeparator();
            // Created without a text; SyncPriorityMenuCaptions supplies it.
            auto* item = named(new QAction(this),
                               QLatin1String(kRadioPrefix) + QLatin1String(kRadioWords[code]) + QString::number(k + 1));
            item->setCheckable(true);
            group->addAction(item);
            // Uses triggered, which a click emits but setChecked does not, so choose can check the
            // item without being called again.
            connect(item, &QAction::triggered, this, [this, k, item] { choose(k, item); });
            menu->addAction(item);
            radioItems_[size_t(k)][code] = item;
        }
        submenus_[size_t(k)] = menu;
        priorityActions_.push_back(menu->menuAction());
    }
    priorityActions_.push_back(separator());
    SWITCH1 = named(new QAction(QStringLiteral("Switch to Simple Menu"), this), QStringLiteral("SWITCH1"));
    connect(SWITCH1, &QAction::triggered, this, [this] { switchTo(0); });
    priorityActions_.push_back(SWITCH1);
}

void AutoSelectMenus::registerTexts(lang::LanguageNotifier& notifier)
{
    // The numbers are this menu's language file keys: never renumber, only append.
    auto* controller = new lang::LanguageController(&window_, QLatin1String(kSection), {}, notifier);
    int number = 1;  // 1: the title, 2 to 9: the simple menu's criteria, top to bottom, 10: SWITCH2
    for (QAction* item : simpleActions_)
        if (!item->isSeparator())
            controller->addProperty(number++, item, "text");
    // The loop has used up 1 to 10: the title, eight criteria and SWITCH2. Another entry with a
    // text in simpleActions_ would run into this number. The radio items have no numbers, as they
    // copy the simple items' texts.
    controller->addProperty(11, SWITCH1, "text");
    number = 12;  // 12 to 15: the submenus' caption templates
    for (int k = 0; k < kSubmenus; ++k)
        controller->addProperty(number++, this, templateProperty(k).constData());
}

void AutoSelectMenus::restoreStates()
{
    // Without a store the key's default decides, which gives the checks of a first start.
    const auto stored = [this](const QAction* item) {
        const auto key = settings::findSettingKey<bool>(item->objectName().toStdString() + "_Checked");
        return store_ ? store_->value(key) : key.info().defaultNumber != 0;
    };
    // Should both items of a pair be stored as checked, the one with the higher code stays:
    // checking it unchecks the earlier one.
    for (QAction* item : simpleItems_)
        if (item)
            item->setChecked(stored(item));
    for (int k = 0; k < kSubmenus; ++k) {
        CodeSet checked;
        for (size_t code = 0; code < kSelectCodeCount; ++code)
            checked[code] = stored(radioItems_[size_t(k)][code]);
        // One item is checked in every submenu, the clear item if none was stored as checked.
        radioItems_[size_t(k)][RefreshedChoice(checked)]->setChecked(true);
    }
}

void AutoSelectMenus::keepStates()
{
    if (!store_)
        return;
    std::vector<QAction*> items;
    for (QAction* item : simpleItems_)
        if (item)
            items.push_back(item);
    for (const auto& submenu : radioItems_)
        items.insert(items.end(), submenu.begin(), submenu.end());
    for (QAction* item : items) {
        const auto key = settings::findSettingKey<bool>(item->objectName().toStdString() + "_Checked");
        // Choosing another radio item writes twice: false for the item that loses its check and
        // true for the new one.
        connect(item, &QAction::toggled, this, [this, key](bool checked) { store_->setValue(key, checked); });
    }
}

SmartSelectOptions AutoSelectMenus::BuildOptions() const
{
    // The null test is for simpleItems_, which has no action for code 0; that code then counts as
    // unchecked.
    const auto checkedIn = [](const std::array<QAction*, kSelectCodeCount>& items) {
        CodeSet checked;
        for (size_t code = 0; code < kSelectCodeCount; ++code)
            checked[code] = items[code] && items[code]->isChecked();
        return checked;
    };
    if (tag_ == 0)
        return BuildSimpleOptions(checkedIn(simpleItems_));
    std::array<CodeSet, kSubmenus> submenus;
    for (int k = 0; k < kSubmenus; ++k)
        submenus[size_t(k)] = checkedIn(radioItems_[size_t(k)]);
    return BuildPriorityOptions(submenus);
}

void AutoSelectMenus::SyncPriorityMenuCaptions()
{
    const QString none = lang::qLangConst("CONST_NONE");
    // The simple items must already carry their translated texts. Code 0 has no simple item to
    // copy from, so it takes the "None" text.
    for (const auto& submenu : radioItems_)
        for (size_t code = 0; code < kSelectCodeCount; ++code)
            submenu[code]->setText(code == scNone ? none : simpleItems_[code]->text());
}

void AutoSelectMenus::RefreshPriorityMenu()
{
    // Comes before the loop, because choose builds the submenu title from the radio item's text.
    SyncPriorityMenuCaptions();
    for (int k = 0; k < kSubmenus; ++k) {
        const auto& items = radioItems_[size_t(k)];
        CodeSet checked;
        for (size_t code = 0; code < kSelectCodeCount; ++code)
            checked[code] = items[code]->isChecked();
        choose(k, items[RefreshedChoice(checked)]);
    }
}

void AutoSelectMenus::StoreArgumentCaptions()
{
    // Templates are kept apart from the titles: a filled title no longer has the placeholder that
    // the next choice needs.
    for (int k = 0; k < kSubmenus; ++k)
        templates_[size_t(k)] = QString::fromStdString(
            ArgumentTemplate(property(templateProperty(k)).toString().toStdString()));
}

void AutoSelectMenus::choose(int submenu, QAction* item)
{
    // Changes nothing after a click, which has already checked the item; it matters when
    // RefreshPriorityMenu makes the choice.
    item->setChecked(true);
    QMenu* menu = submenus_[size_t(submenu)];
    // "Primary Argument: {$arg}" with "Keep Newest" chosen gives "Primary Argument: Keep Newest".
    const QString caption = QString::fromStdString(
        FillArgument(templates_[size_t(submenu)].toStdString(), item->text().toStdString()));
    menu->setTitle(caption);
    menu->setAccessibleName(caption);
}

void AutoSelectMenus::fill(QMenu* dropDown)
{
    // QMenu::clear deletes only the actions the menu itself owns. These belong to this object or
    // to their submenus, so both sets can be swapped in again and again.
    dropDown->clear();
    for (QAction* item : tag_ == 0 ? simpleActions_ : priorityActions_)
        dropDown->addAction(item);
    dropDown->setAccessibleName(window_.autoSelectCaption());
}

void AutoSelectMenus::switchTo(int tag)
{
    // Set before the drop-down opens again, since fill picks the actions by it.
    tag_ = tag;
    // Once the menu that was clicked has closed.
    QTimer::singleShot(0, this, [this] { window_.popUpAutoSelectMenu(); });
}

}  // namespace zendrik::results
