// The window controller on real widgets.

#include "base/lang/qt/language_controller.h"
#include "tests/support/temp_folder.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <thread>

using namespace zendrik::lang;
using zendrik::test::TempFolder;

namespace {

// Must equal the LANGID in the file that init() writes.
constexpr LangId kGerman = 1031;

// A window as a form would build it, with a controller that registers its texts.
struct TestWindow {
    // The widgets are children of the window member, which deletes them when it is destroyed; the
    // raw pointers own nothing. All entries, tabs and columns are added before the controller
    // registers them, because addItem refuses an index that does not exist yet.
    explicit TestWindow(LanguageNotifier& notifier)
    {
        auto* layout = new QVBoxLayout(&window);
        start = new QPushButton(QStringLiteral("Start Search No&w"), &window);
        start->setObjectName(QStringLiteral("StartButton"));
        start->setToolTip(QStringLiteral("Find Duplicate Files"));
        group = new QGroupBox(QStringLiteral("General Settings"), &window);
        group->setObjectName(QStringLiteral("GeneralGroup"));
        value = new QLabel(QStringLiteral("0 Files"), &window);
        // The ignore mask given to the controller below is matched against this name.
        value->setObjectName(QStringLiteral("label4"));
        combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("RemovalCombo"));
        combo->addItems({QStringLiteral("Recycle Bin"), QStringLiteral("Delete")});
        tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, QStringLiteral("Options"));
        toolBox = new QToolBox(&window);
        toolBox->addItem(new QWidget, QStringLiteral("Colors"));
        list = new QListWidget(&window);
        list->addItem(QStringLiteral("Keep Newest"));
        tree = new QTreeWidget(&window);
        tree->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Size")});
        menu = new QMenu(&window);
        about = menu->addAction(QStringLiteral("About $AppName"));
        // The casts give the list one element type, as the pointers are of different classes. The
        // menu is left out because it pops up on its own.
        for (QWidget* w : {static_cast<QWidget*>(start), static_cast<QWidget*>(group), static_cast<QWidget*>(value),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(tabs), static_cast<QWidget*>(toolBox),
                           static_cast<QWidget*>(list), static_cast<QWidget*>(tree)})
            layout->addWidget(w);

        // The mask covers every property of the label named label4, so registering its text as
        // number 4 is turned down.
        controller = new LanguageController(&window, QStringLiteral("TestWindow"), {QStringLiteral("label4.*")},
                                            notifier);
        controller->addProperty(1, start, "text");
        controller->addProperty(2, start, "toolTip");
        controller->addProperty(3, group, "title");
        ignored = controller->addProperty(4, value, "text");
        // The first argument is the number that the language file uses, the last the position
        // within the widget. For the tree below, the position is the header column: column 1 is
        // Size, while column 0 is left unregistered on purpose.
        controller->addItem(5, combo, 0);
        controller->addItem(6, combo, 1);
        controller->addItem(7, tabs, 0);
        controller->addItem(8, toolBox, 0);
        controller->addItem(9, list, 0);
        controller->addItem(10, tree, 1);
        controller->addProperty(11, about, "text");
    }

    QWidget window;
    QPushButton* start;
    QGroupBox* group;
    QLabel* value;
    QComboBox* combo;
    QTabWidget* tabs;
    QToolBox* toolBox;
    QListWidget* list;
    QTreeWidget* tree;
    QMenu* menu;
    QAction* about;
    LanguageController* controller;
    // Holds what addProperty returned for the masked label, where false means it was not
    // registered. Starting at true, it can only become false through that call.
    bool ignored = true;
};

}  // namespace

class LanguageControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so each starts with a new manager and no
    // language switch carries over from the one before.
    void init()
    {
        // The section is written in lower case although the controller is called TestWindow, so
        // names have to match without regard to case. The string literals are split after the hex
        // escapes because the letters e and b that follow are hex digits themselves and would be
        // read as part of the escape.
        folder = std::make_unique<TempFolder>();
        // Number 6 (the second combo entry) is left out on purpose.
        folder->write("german.lng", "LANGID=1031\n"
                                    "[testwindow]\n"
                                    "00000001=Suche &jetzt starten\n"
                                    "00000002=Doppelte Dateien finden\n"
                                    "00000003=Allgemeine Einstellungen\n"
                                    "00000004=should stay untranslated\n"
                                    "00000005=Papierkorb\n"
                                    "00000007=Optionen\n"
                                    "00000008=Farben\n"
                                    "00000009=Neueste behalten\n"
                                    "00000010=Gr\xC3\xB6\xC3\x9F"
                                    "e\n"
                                    "00000011=\xC3\x9C"
                                    "ber $AppName\n"
                                    "[OtherWindow]\n"
                                    "00000001=not ours\n");
        // The file has to be on disk before the manager looks through the folder for it.
        manager = std::make_unique<LanguageManager>();
        manager->registerLanguageFiles(folder->path(), "*.lng");
        notifier = std::make_unique<LanguageNotifier>(*manager);
    }

    void cleanup()
    {
        // Reverse order of init(): the notifier was built on the manager and goes first. Without
        // this, the next init() would replace the manager while the old notifier still existed.
        notifier.reset();
        manager.reset();
        folder.reset();
    }

    void switchingTranslatesAndEnglishRestores()
    {
        TestWindow w(*notifier);
        QVERIFY(!w.ignored);

        // The switch is made on the window's own thread, so the texts are compared at once,
        // without running the event loop.
        manager->setCurrentLanguageId(kGerman);
        QCOMPARE(w.start->text(), QStringLiteral("Suche &jetzt starten"));
        QCOMPARE(w.start->toolTip(), QStringLiteral("Doppelte Dateien finden"));
        QCOMPARE(w.group->title(), QStringLiteral("Allgemeine Einstellungen"));
        QCOMPARE(w.combo->itemText(0), QStringLiteral("Papierkorb"));
        QCOMPARE(w.combo->itemText(1), QStringLiteral("Delete"));  // left out: keeps its text
        QCOMPARE(w.tabs->tabText(0), QStringLiteral("Optionen"));
        QCOMPARE(w.toolBox->itemText(0), QStringLiteral("Farben"));
        QCOMPARE(w.list->item(0)->text(), QStringLiteral("Neueste behalten"));
        QCOMPARE(w.tree->headerItem()->text(0), QStringLiteral("File Name"));  // not registered
        QCOMPARE(w.tree->headerItem()->text(1), QStringLiteral("Größe"));
        // The placeholder comes through as written; the controller does not fill it in.
        QCOMPARE(w.about->text(), QStringLiteral("Über $AppName"));
        QCOMPARE(w.value->text(), QStringLiteral("0 Files"));  // ignored by its mask

        // The language file holds no English, so these texts can only be the ones the controller
        // kept from the time of registration.
        manager->setCurrentLanguageId(kBuiltInLanguageId);
        QCOMPARE(w.start->text(), QStringLiteral("Start Search No&w"));
        QCOMPARE(w.start->toolTip(), QStringLiteral("Find Duplicate Files"));
        QCOMPARE(w.group->title(), QStringLiteral("General Settings"));
        QCOMPARE(w.combo->itemText(0), QStringLiteral("Recycle Bin"));
        QCOMPARE(w.tree->headerItem()->text(1), QStringLiteral("Size"));
        QCOMPARE(w.about->text(), QStringLiteral("About $AppName"));
    }

    void aWindowCreatedAfterASwitchIsTranslated()
    {
        manager->setCurrentLanguageId(kGerman);
        // No further switch follows, so the translation has to happen while the window registers
        // its texts, and the English text has to be kept before it is overwritten.
        TestWindow w(*notifier);
        QCOMPARE(w.start->text(), QStringLiteral("Suche &jetzt starten"));
        QCOMPARE(w.tabs->tabText(0), QStringLiteral("Optionen"));
        // Its English texts are still the ones it was built with.
        manager->setCurrentLanguageId(kBuiltInLanguageId);
        QCOMPARE(w.start->text(), QStringLiteral("Start Search No&w"));
    }

    void aWidgetGoneBeforeItsWindowIsSkipped()
    {
        TestWindow w(*notifier);
        // Deleting a child takes it out of its parent, so the window will not delete it again. The
        // controller still has number 3 registered for it and must pass over that entry; w.group
        // must not be used from here on.
        delete w.group;
        manager->setCurrentLanguageId(kGerman);
        QCOMPARE(w.start->text(), QStringLiteral("Suche &jetzt starten"));
    }

    void aSwitchFromAnotherThreadTranslatesOnTheWindowsThread()
    {
        TestWindow w(*notifier);
        // The join means the call has returned before the test goes on, so only the translation
        // itself can still be outstanding.
        std::thread([&] { manager->setCurrentLanguageId(kGerman); }).join();
        // The retrying compare runs the event loop, which the window's thread needs to carry out
        // work handed over from another thread. A plain compare could look too early.
        QTRY_COMPARE(w.start->text(), QStringLiteral("Suche &jetzt starten"));
    }

    void wrongRegistrationsAreRefused()
    {
        TestWindow w(*notifier);
        // Each call breaks one rule only. Here it is the number: 0 is not allowed.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, w.controller->addProperty(0, w.start, "text"));
        // Number 1 already belongs to the button's text; statusTip itself would be a fitting
        // property.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, w.controller->addProperty(1, w.start, "statusTip"));
        // Numbers from 20 up are unused by TestWindow, so the refusals from here on cannot come
        // from a number used twice.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, w.controller->addProperty(20, w.start, "noSuchProperty"));
        // The property exists on a button but is a bool, not a text.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, w.controller->addProperty(21, w.start, "checked"));
        // The combo has two entries, 0 and 1, so 2 is the first index past the end.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, w.controller->addItem(22, w.combo, 2));
        // A push button has no items to address.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, w.controller->addItem(23, w.start, 0));
    }

    void theSectionTemplateListsTheEnglishTexts()
    {
        QWidget window;
        auto* label = new QLabel(QStringLiteral(" Tab\there\\ "), &window);
        auto* button = new QPushButton(QStringLiteral("Close"), &window);
        LanguageController controller(&window, QStringLiteral("AboutBox"), {}, *notifier);
        // Registered out of order on purpose: the template lists 3 before 12, each padded to eight
        // digits. The blanks at both ends of the label's text become \32, the decimal code of a
        // blank, the tab becomes \t and the backslash is doubled.
        controller.addProperty(12, label, "text");
        controller.addProperty(3, button, "text");
        QCOMPARE(controller.sectionTemplate(),
                 QStringLiteral("[AboutBox]\n00000003=Close\n00000012=\\32Tab\\there\\\\\\32\n"));
    }

    void theMainWindowsMasksLeaveStoredValuesAlone()
    {
        QWidget window;
        auto* page = new QWidget(&window);
        page->setObjectName(QStringLiteral("tsWelcome"));
        page->setWindowTitle(QStringLiteral("Welcome"));
        auto* version = new QLabel(&window);
        version->setObjectName(QStringLiteral("AppVersionLabel"));
        // QLabel has no property of this name, so this call creates a dynamic one for the mask to
        // act on.
        version->setProperty("version", QStringLiteral("1.0"));
        LanguageController controller(&window, QStringLiteral("MainWindow"), mainWindowIgnoreMasks(), *notifier);
        QVERIFY(!controller.addProperty(1, page, "windowTitle"));
        QVERIFY(!controller.addProperty(2, version, "version"));
        // The same label's text is accepted, so the mask shuts out one property and not the whole
        // widget.
        QVERIFY(controller.addProperty(3, version, "text"));
    }

private:
    // Declared in the order they are built, so that destruction runs from the notifier back to the
    // folder.
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<LanguageManager> manager;
    std::unique_ptr<LanguageNotifier> notifier;
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(LanguageControllerTest)
#include "language_controller_test.moc"
