// Auto Select in the real results window, as the main window hosts it, over made-up groups:
// the button's run with its lock and the marks it leaves, both menus and their codes, the items
// kept in the settings store, and the captions and names after a language switch.

#include "results/qt/auto_select.h"
#include "tests/results/made_outcome.h"
#include "base/settings/options_value.h"
#include "results/qt/result_model.h"
#include "results/qt/result_view.h"
#include "results/qt/results_window.h"
#include "results/qt/results_window_host.h"
#include "base/settings/settings_store.h"
#include "results/qt/small_progress_panel.h"
#include "tests/support/temp_folder.h"
#include "tests/support/named_control.h"

#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_notifier.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace zendrik;
using namespace zendrik::results;

namespace {

constexpr int kGerman = 1031;

int32_t Dos(int year)
{
    return int32_t(uint32_t(year - 1980) << 25 | 6u << 21 | 15u << 16);
}

}  // namespace

class AutoSelectTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lang::LanguageManager::instance().registerLanguageFiles(ZENDRIK_LANGUAGE_DIR, "*.lng"); }

    void init()
    {
        folder = std::make_unique<test::TempFolder>();
        store = std::make_unique<settings::SettingsStore>(QString::fromStdString((*folder / "Zendrik.conf").string()));
        state.Status = psIdle;
        openWindow();
    }

    void cleanup()
    {
        closeWindow();
        store.reset();
        folder.reset();
        lang::LanguageManager::instance().setCurrentLanguageId(lang::kBuiltInLanguageId);
    }

    // The first-start criteria (newest, shortest path, shortest name, first) on a tree sorted
    // by name, descending: the window is locked while the worker runs, and afterwards every
    // group has its one kept file unchecked, whatever was checked by hand before.
    void theButtonChecksAllButTheKeptFileOfEachGroup()
    {
        showOutcome({
            {1, 10, "a.txt", "/data/x/", Dos(2050)},  // 2050: past the signed range of the packed date
            {1, 10, "b.txt", "/data/", Dos(1999)},
            {1, 10, "c.txt", "/data/long/", Dos(2050)},
            {2, 20, "d.txt", "/data/", Dos(2001)},
            {2, 20, "e.txt", "/data/", Dos(2001)},
        });
        window().model().sort(colName, Qt::DescendingOrder);                    // e.txt, d.txt; c.txt, b.txt, a.txt
        window().model().setData(file(0, 2), Qt::Checked, Qt::CheckStateRole);  // by hand: a.txt
        QCOMPARE(window().model().nodeAt(file(0, 2))->record->Name, std::string("a.txt"));

        QTest::mouseClick(test::namedControl<QToolButton>(window(), "AutoSelectButton"), Qt::LeftButton);
        QCOMPARE(state.Status.load(), psSelecting);
        QVERIFY(window().locked());
        QVERIFY(test::namedControl<QPushButton>(window(), "WaitPanel")->isVisible());
        QVERIFY(!test::namedControl<QToolButton>(window(), "AutoSelectButton")->isEnabled());

        QTRY_COMPARE(state.Status.load(), psIdle);
        QVERIFY(!window().locked());
        QVERIFY(!test::namedControl<QPushButton>(window(), "WaitPanel")->isVisible());
        QVERIFY(!test::namedControl<SmallProgressPanel>(window(), "SmallLoadingPanel")->isVisible());
        QVERIFY(test::namedControl<QToolButton>(window(), "AutoSelectButton")->isEnabled());
        // Newest: the two 2050 files tie; the shorter path keeps a.txt. Equal dates, paths and
        // names in the other group: the first shown, e.txt.
        QCOMPARE(checkedNames(), QStringList({"c.txt", "b.txt", "d.txt"}));
    }

    // The priority menu through the drop-down: the switch opens it again with the submenus,
    // and a radio item chosen there captions its submenu and decides the next run.
    void thePriorityMenuDecidesOnceSwitchedTo()
    {
        showOutcome({{1, 10, "new.txt", "/data/", Dos(2050)}, {1, 10, "old.txt", "/data/", Dos(1999)}});
        QMenu* dropDown = test::namedControl<QMenu>(window(), "AutoSelectMenu");
        openDropDown();
        QCOMPARE(
            captions(dropDown),
            QStringList({"Select What Files To Keep", "", "Keep Newest", "Keep Oldest", "", "Keep with shortest Path",
                         "Keep with longest Path", "", "Keep with shortest Filename", "Keep with longest Filename",
                         "Keep First in group", "Keep Last in group", "", "Switch to Priority Menu"}));
        menus().SWITCH2->trigger();
        dropDown->hide();
        QTRY_VERIFY(dropDown->isVisible());  // open again, now with the priority menu
        QCOMPARE(menus().Tag(), 1);
        QCOMPARE(captions(dropDown),
                 QStringList({"Primary Argument: Keep Newest", "Secondary Argument: Keep with shortest Filename",
                              "Additional Argument: Keep First in group", "Additional Argument: None", "",
                              "Switch to Simple Menu"}));
        QCOMPARE(captions(menus().submenu(3)),
                 QStringList({"Keep First in group", "Keep Last in group", "Keep Oldest", "Keep Newest",
                              "Keep with shortest Filename", "Keep with longest Filename", "Keep with shortest Path",
                              "Keep with longest Path", "", "None"}));
        menus().radioItem(0, scKeepOldest)->trigger();
        QVERIFY(!menus().radioItem(0, scKeepNewest)->isChecked());
        QCOMPARE(menus().submenu(0)->title(), QStringLiteral("Primary Argument: Keep Oldest"));
        dropDown->hide();

        QTest::mouseClick(test::namedControl<QToolButton>(window(), "AutoSelectButton"), Qt::LeftButton);
        QTRY_COMPARE(state.Status.load(), psIdle);
        QCOMPARE(checkedNames(), QStringList({"new.txt"}));

        menus().SWITCH1->trigger();
        QTRY_VERIFY(dropDown->isVisible());
        QCOMPARE(menus().Tag(), 0);
        dropDown->hide();
    }

    // Checking one item of a pair unchecks the other; the items are kept in the store and come
    // back with the next window, while the menu in use starts as the simple one.
    void theItemsAreKeptInTheStore()
    {
        const auto stored = [&](const char* name) {
            return store->value(settings::findSettingKey<bool>(std::string(name) + "_Checked"));
        };
        menus().simpleItem(scKeepOldest)->trigger();
        QVERIFY(!menus().simpleItem(scKeepNewest)->isChecked());
        menus().simpleItem(scKeepFirst)->trigger();  // unchecked: neither of the pair
        menus().radioItem(3, scLongestPath)->trigger();
        QVERIFY(stored("OPT_MenuItem_SmartSelectionOptions_KeepOldest"));
        QVERIFY(!stored("OPT_MenuItem_SmartSelectionOptions_KeepNewest"));
        QVERIFY(!stored("OPT_MenuItem_SmartSelectionOptions_KeepFirst"));
        QVERIFY(stored("OPT_MenuItem_Radio_LongPath4"));
        QVERIFY(!stored("OPT_MenuItem_Radio_none4"));
        menus().SWITCH2->trigger();

        closeWindow();
        openWindow();
        QCOMPARE(menus().Tag(), 0);
        QCOMPARE(menus().BuildOptions(), (SmartSelectOptions{3, 5, 7, 0}));
        QVERIFY(menus().radioItem(3, scLongestPath)->isChecked());
        QCOMPARE(menus().submenu(3)->title(), QStringLiteral("Additional Argument: Keep with longest Path"));
    }

    // A switch translates the items and the templates, and the submenus are captioned anew
    // from them; every item and menu has a name for a screen reader.
    void theCaptionsFollowTheLanguage()
    {
        lang::LanguageManager::instance().setCurrentLanguageId(kGerman);
        QCOMPARE(menus().simpleItem(scKeepNewest)->text(), QStringLiteral("Neueste behalten"));
        QCOMPARE(menus().radioItem(0, scKeepNewest)->text(), QStringLiteral("Neueste behalten"));
        QCOMPARE(menus().radioItem(3, scNone)->text(), QStringLiteral("Keine"));
        QCOMPARE(menus().submenu(0)->title(), QStringLiteral("Erstes Kriterium: Neueste behalten"));
        QCOMPARE(menus().submenu(3)->title(), QStringLiteral("Weiteres Kriterium: Keine"));
        QCOMPARE(menus().SWITCH1->text(), QStringLiteral("Zum einfachen Menü wechseln"));
        for (int k = 0; k < AutoSelectMenus::kSubmenus; ++k)
            QCOMPARE(menus().submenu(k)->accessibleName(), menus().submenu(k)->title());
        // Every text the menus register has its German line.
        const auto controllers = window().findChildren<lang::LanguageController*>();
        const auto* controller = *std::find_if(controllers.begin(), controllers.end(), [](const auto* c) {
            return c->section() == QStringLiteral("AutoSelectMenus");
        });
        const auto german = lang::LanguageManager::instance().windowTexts("AutoSelectMenus");
        QVERIFY(german);
        const QRegularExpression line(QStringLiteral("^(\\d+)="), QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(controller->sectionTemplate()); it.hasNext();) {
            const int number = it.next().captured(1).toInt();
            QVERIFY2(german->count(number), qPrintable(QString::number(number)));
        }

        lang::LanguageManager::instance().setCurrentLanguageId(lang::kBuiltInLanguageId);
        QCOMPARE(menus().submenu(1)->title(), QStringLiteral("Secondary Argument: Keep with shortest Filename"));
        QCOMPARE(menus().radioItem(2, scNone)->text(), QStringLiteral("None"));

        for (const int tag : {0, 1}) {
            if (menus().Tag() != tag)
                (tag == 1 ? menus().SWITCH2 : menus().SWITCH1)->trigger();
            openDropDown();
            QVERIFY(!test::namedControl<QMenu>(window(), "AutoSelectMenu")->accessibleName().isEmpty());
            for (const QAction* item : test::namedControl<QMenu>(window(), "AutoSelectMenu")->actions())
                QVERIFY(item->isSeparator() || !item->text().isEmpty());
            test::namedControl<QMenu>(window(), "AutoSelectMenu")->hide();
        }
    }

private:
    void openWindow()
    {
        ResultsServices services;
        services.settingsStore = store.get();
        page = std::make_unique<QWidget>();
        host = std::make_unique<ResultsWindowHost>(options, state, lang::LanguageNotifier::instance(), services);
        host->create(page.get())->resize(800, 500);
        page->resize(800, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Auto Select first, as the host does it.
    void closeWindow()
    {
        host.reset();
        page.reset();
    }

    ResultsWindow& window() const { return *host->window(); }
    AutoSelectMenus& menus() const { return host->autoSelect()->menus(); }
    QModelIndex file(int groupRow, int row) const
    {
        return window().model().index(row, 0, window().model().index(groupRow, 0));
    }

    void showOutcome(const std::vector<test::MadeFile>& files)
    {
        {
            std::lock_guard lock(state.SearchLock);
            state.FilesFound = int32_t(files.size());
        }
        SearchOutcome outcome = test::MakeOutcome(files);
        window().ShowSearchOutcome(outcome);
    }

    void openDropDown()
    {
        QToolButton* button = test::namedControl<QToolButton>(window(), "AutoSelectButton");
        test::namedControl<QMenu>(window(), "AutoSelectMenu")->popup(button->mapToGlobal(QPoint(0, button->height())));
        QTRY_VERIFY(test::namedControl<QMenu>(window(), "AutoSelectMenu")->isVisible());
    }

    // The checked files' names, in the order the tree shows them.
    QStringList checkedNames() const
    {
        QStringList names;
        const ResultModel& model = window().model();
        for (int g = 0; g < model.rowCount(); ++g)
            for (int f = 0; f < model.rowCount(model.index(g, 0)); ++f)
                if (model.nodeAt(file(g, f))->checked)
                    names << QString::fromStdString(model.nodeAt(file(g, f))->record->Name);
        return names;
    }

    static QStringList captions(const QMenu* menu)
    {
        QStringList texts;
        for (const QAction* item : menu->actions())
            texts << item->text();
        return texts;
    }

    settings::Options options;
    OperationState state;
    std::unique_ptr<test::TempFolder> folder;
    std::unique_ptr<settings::SettingsStore> store;
    std::unique_ptr<QWidget> page;
    std::unique_ptr<ResultsWindowHost> host;
};

QTEST_MAIN(AutoSelectTest)
#include "auto_select_test.moc"
