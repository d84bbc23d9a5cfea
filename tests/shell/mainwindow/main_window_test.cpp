// The main window with real widgets on the offscreen platform, with its settings in a
// temporary folder and an engine state of its own.

#include "shell/mainwindow/hosted_pages.h"
#include "base/lang/qt/language_controller.h"
#include "base/lang/qt/language_notifier.h"
#include "shell/mainwindow/main_window.h"
#include "tests/shell/mainwindow/window_world.h"
#include "shell/mainwindow/navigation_column.h"
#include "shell/options/options_ii_page.h"
#include "shell/options/options_page.h"
#include "base/screensaver/screensaver_inhibitor.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"
#include "shell/chrome/skinned_frame.h"
#include "shell/mainwindow/welcome_page.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

using namespace zendrik;
using namespace zendrik::mainwindow;
namespace keys = zendrik::settings::keys;

// A window built elsewhere: a label that says which one it is.
class StandInWindow : public HostedWindow {
public:
    explicit StandInWindow(QString name) : name_(std::move(name)) {}
    // The page becomes the label's parent and so its owner. The tests look for this label among
    // the page's children to see which window landed there.
    QWidget* create(QWidget* page) override { return new QLabel(name_, page); }

private:
    QString name_;
};

// A search that has only the windows it is given, and counts the commands it takes.
class StandInSearch : public SearchHost {
public:
    HostedWindow* picker = nullptr;
    HostedWindow* progress = nullptr;
    HostedWindow* results = nullptr;
    bool finished = false;
    int resets = 0;
    int stops = 0;

    HostedWindow* folderPicker() override { return picker; }
    HostedWindow* progressWindow() override { return progress; }
    HostedWindow* resultsWindow() override { return results; }
    bool isFinished() const override { return finished; }
    void stop() override { ++stops; }
    void resetFolderSelection() override { ++resets; }
};

// Receives the addresses the window hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls the handler by its name, given as the text "open", so this has to
    // stay a slot with that name and a single QUrl parameter.
    void open(const QUrl& url) { urls << url; }
};

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, also for
// each data row. A test first puts its settings into the world's store and then calls make(),
// since the window starts from what is stored.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        world_ = std::make_unique<test::WindowWorld>();
        // The language is fixed to English, because the tests compare English texts. A test that
        // needs another stored language overwrites this before it calls make().
        world_->store.setValue(keys::LanguageID, 1033);
    }

    void cleanup()
    {
        // The window goes first, as it was built on the store, the notifier and the engine state
        // that belong to the world.
        window_.reset();
        world_.reset();
    }

    // Follows the staged start through the real timer: folder picker, reset of the selection,
    // update page, stop. The checks between the waits prove the order, not just the final state.
    void startUpOrder()
    {
        StandInWindow picker(QStringLiteral("picker"));
        StandInWindow update(QStringLiteral("update"));
        StandInSearch search;
        search.picker = &picker;
        // A reference, so that the retrying checks below read the current count each time and not
        // a copy taken here.
        const int& resets = search.resets;
        auto& window = make();
        window.setSearchHost(&search);
        window.setUpdatePage(&update);

        // Created: transparent, not shown, languages listed, no page yet.
        QCOMPARE(window.windowOpacity(), 0.0);
        QVERIFY(!window.isVisible());
        // Without a stored placement the window opens at its minimum size.
        QCOMPARE(window.size(), QSize(617, 462));
        QCOMPARE(window.minimumSize(), QSize(617, 462));
        QCOMPARE(window.Options().languageCombo()->count(), 2);
        QVERIFY(window.Welcome().isHidden());
        QVERIFY(!window.PageControl().created(Page::Folders));

        // First activation: Welcome page, fade-in, then the staged start.
        window.show();
        // The first activation happens in the event loop, so this check has to keep the loop
        // running until it is done.
        QTRY_VERIFY(window.FirstActivationDone());
        QVERIFY(window.Welcome().searchRow().button->isVisible());
        QVERIFY(window.PageControl().isHidden());
        QCOMPARE(window.NavButtonDown(), NavButton::None);
        QTRY_COMPARE(window.windowOpacity(), 1.0);
        QVERIFY(window.PageControl().stagedStartRunning());
        // The picker must come first, so at this moment the update page does not exist and the
        // selection has not been reset. The wait step between picker and reset leaves room to see
        // the count at 0.
        QTRY_VERIFY(window.PageControl().created(Page::Folders));
        QVERIFY(!window.PageControl().created(Page::WebUpdate));
        QVERIFY(!window.PageControl().created(Page::Processing));  // the search has no progress window
        QCOMPARE(resets, 0);
        QTRY_COMPARE(resets, 1);
        QTRY_VERIFY(window.PageControl().created(Page::WebUpdate));
        QTRY_VERIFY(!window.PageControl().stagedStartRunning());
        // The count is read again after the staged start has stopped, to show that the reset ran
        // exactly once.
        QCOMPARE(resets, 1);
        // The label texts show that each window went to its own page and that the two were not
        // swapped.
        QCOMPARE(window.PageControl().page(Page::Folders)->findChild<QLabel*>()->text(), QStringLiteral("picker"));
        QCOMPARE(window.PageControl().page(Page::WebUpdate)->findChild<QLabel*>()->text(), QStringLiteral("update"));
        screenshot(window, QStringLiteral("welcome"));
    }

    // No search host and no update page are set here. The staged start must still run to its end,
    // and the buttons must still lead to pages that exist but have no children.
    void windowsNotBuiltYetLeaveTheirPagesEmpty()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QTRY_VERIFY(!window.PageControl().stagedStartRunning());
        for (const Page page : {Page::Folders, Page::Processing, Page::Results, Page::WebUpdate})
            QVERIFY(!window.PageControl().created(page));
        window.NavButtonWidget(NavButton::SmartUpdate)->click();
        QCOMPARE(window.CurrentPage(), Page::WebUpdate);
        QVERIFY(window.PageControl().page(Page::WebUpdate)->children().isEmpty());
        // The mail command has no callback in this test, so its menu item stays disabled.
        QVERIFY(!window.Navigation().helpMenu()->findChild<QAction*>(QStringLiteral("MailItem"))->isEnabled());
        window.NavButtonWidget(NavButton::NewSearch)->click();
        QCOMPARE(window.CurrentPage(), Page::Folders);
        QVERIFY(window.PageControl().page(Page::Folders)->children().isEmpty());
    }

    // Walks through the pages by button, signal, direct call and logo. After each step it checks
    // the current page and, for most steps, which areas are visible or which navigation button is
    // down.
    void pageSwitching()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());

        window.NavButtonWidget(NavButton::Settings)->click();
        QCOMPARE(window.CurrentPage(), Page::Options);
        QCOMPARE(window.NavButtonDown(), NavButton::Settings);
        QVERIFY(window.Options().isVisible());
        QVERIFY(!window.Welcome().isVisible());
        QVERIFY(window.NavButtonWidget(NavButton::Settings)->property("down").toBool());
        screenshot(window, QStringLiteral("options"));

        // The signal is emitted directly, so this checks the window's answer to it and not the
        // control that normally sends it.
        emit window.Options().moreOptionsRequested();
        QCOMPARE(window.CurrentPage(), Page::OptionsII);
        QVERIFY(window.OptionsII().isVisible());
        QVERIFY(!window.Options().isVisible());
        screenshot(window, QStringLiteral("options2"));

        window.NavButtonWidget(NavButton::SmartUpdate)->click();
        QCOMPARE(window.CurrentPage(), Page::WebUpdate);
        QCOMPARE(window.NavButtonDown(), NavButton::SmartUpdate);
        QVERIFY(window.PageControl().isVisible());
        QCOMPARE(window.PageControl().currentWidget(), window.PageControl().page(Page::WebUpdate));
        // The button of the page just left must come up again, or two buttons would look pressed.
        QVERIFY(!window.NavButtonWidget(NavButton::Settings)->property("down").toBool());

        // ShowPage sets the navigation button itself, without a click. Processing belongs to View
        // Results, as Results does.
        window.ShowPage(Page::Processing);
        QCOMPARE(window.NavButtonDown(), NavButton::ViewResults);

        // The logo leads back to Welcome, which has no navigation button, so none may stay down.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("LogoButton")), Qt::LeftButton);
        QCOMPARE(window.CurrentPage(), Page::Welcome);
        QCOMPARE(window.NavButtonDown(), NavButton::None);
        QVERIFY(window.PageControl().isHidden());

        window.ShowHintText(QStringLiteral("Check for <B>Updates</B>"));
        QCOMPARE(window.Navigation().hintLabel()->text(),
                 QStringLiteral("<P align=\"center\">Check for <B>Updates</B></P>"));
    }

    void navigationHintsShowOnEnterAndClearOnLeave()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QPushButton* settings = window.NavButtonWidget(NavButton::Settings);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // The event is sent straight to the button, as no real pointer moves here. sendEvent
        // returns after delivery, so the hint can be read at once.
        QApplication::sendEvent(settings, &enter);
        QCOMPARE(window.LastHintText(), QStringLiteral("Customize Application <B>Settings</B>"));
        screenshot(window, QStringLiteral("hint"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(settings, &leave);
        // The remembered hint is empty, yet the label still holds the empty paragraph around it.
        QCOMPARE(window.LastHintText(), QString());
        QCOMPARE(window.Navigation().hintLabel()->text(), QStringLiteral("<P align=\"center\"></P>"));
    }

    // Covers three rules: a move within an option keeps its hint, a move over the background
    // clears it, and a language switch clears a hint that was written in the old language.
    void theHintAreaClearsOverTheBackgroundAndOnALanguageSwitch()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        window.NavButtonWidget(NavButton::Settings)->click();
        auto* box = window.Options().findChild<QWidget*>(QStringLiteral("OPT_CheckBox_MinimizeOnSearch"));
        QVERIFY(box);
        // The move goes to the widget under the pointer, as the desktop delivers it.
        const auto moveTo = [&window](QPoint point) {
            // childAt gives null where no child lies under the point; the window itself then takes
            // the move.
            QWidget* under = window.childAt(point);
            QWidget* target = under ? under : &window;
            // The position must be in the receiver's own coordinates, so it is mapped from the
            // window. No button is held, which makes it a plain hover move.
            QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFrom(&window, point)),
                             QPointF(window.mapToGlobal(point)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        };
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(box, &enter);
        const QString hint = QStringLiteral("Application will be minimized when search is running.");
        QCOMPARE(window.LastHintText(), hint);
        moveTo(box->mapTo(&window, box->rect().center()));  // an option keeps its hint
        QCOMPARE(window.LastHintText(), hint);
        // The navigation column between its controls lies on the background.
        const QPoint background(8, 300);
        // Guards the fixed point: if a changed layout put a control at 8, 300, the test would stop
        // here and not fail later with a misleading hint.
        QCOMPARE(window.childAt(background), &window.Navigation());
        moveTo(background);
        QCOMPARE(window.LastHintText(), QString());

        // A hint shown in German goes when English comes back.
        QComboBox* combo = window.Options().languageCombo();
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. The
        // test therefore emits it itself to start the language switch.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QApplication::sendEvent(box, &enter);
        QVERIFY(!window.LastHintText().isEmpty());
        // A text that differs from the English hint shows that the option now gives its hint in
        // the new language.
        QVERIFY(window.LastHintText() != hint);
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(window.LastHintText(), QString());
        QCOMPARE(window.Navigation().hintLabel()->text(), QStringLiteral("<P align=\"center\"></P>"));
    }

    void theWindowShowsTheProgramIcon()
    {
        auto& window = make();
        const QIcon icon = window.windowIcon();
        QVERIFY(!icon.isNull());
        // QIcon may return a smaller picture than asked for but does not scale one up, so the full
        // size shows that the icon really holds a picture of 256 pixels.
        QCOMPARE(icon.pixmap(256).size(), QSize(256, 256));
    }

    void theMissingMailCommandIsDrawnOff()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QWidget* mail = window.Welcome().mailRow().button;
        QVERIFY(!mail->isEnabled());
        QVERIFY(!window.Welcome().mailRow().title->isEnabled());
        // A picture of the disabled button is kept, so that the test can prove that enabling
        // changes the drawing and not just the flag.
        const QImage off = mail->grab().toImage();
        int shown = 0;
        // Setting the callback is what enables the command, and the button and its title must
        // follow at once.
        window.setMailToFriend([&shown] { ++shown; });
        QVERIFY(mail->isEnabled());
        QVERIFY(window.Welcome().mailRow().title->isEnabled());
        QVERIFY(mail->grab().toImage() != off);
        QTest::mouseClick(static_cast<QAbstractButton*>(mail), Qt::LeftButton);
        window.Navigation().helpMenu()->findChild<QAction*>(QStringLiteral("MailItem"))->trigger();
        // One call from the click on the Welcome page and one from the Help menu, so both ways
        // lead to the same callback.
        QCOMPARE(shown, 2);
    }

    void theMainWindowFollowsTheSearch()
    {
        StandInWindow progress(QStringLiteral("progress"));
        StandInWindow results(QStringLiteral("results"));
        StandInSearch search;
        search.progress = &progress;
        search.results = &results;
        auto& window = make();
        window.setSearchHost(&search);
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        // The search has its progress window from the start here, so that page is filled once the
        // first activation is done.
        QCOMPARE(window.PageControl().page(Page::Processing)->findChild<QLabel*>()->text(), QStringLiteral("progress"));

        // The results window is made with the first visit of Options II, which lists the protected folders.
        QVERIFY(!window.PageControl().created(Page::Results));
        window.ShowPage(Page::OptionsII);
        QCOMPARE(window.PageControl().page(Page::Results)->findChild<QLabel*>()->text(), QStringLiteral("results"));
        QPushButton* viewResults = window.NavButtonWidget(NavButton::ViewResults);
        // The View Results button stays hidden until a search has started.
        QVERIFY(viewResults->isHidden());
        emit search.searchStarted();
        QVERIFY(viewResults->isVisible());

        // "View Results" shows the progress until the search has finished.
        viewResults->click();
        QCOMPARE(window.CurrentPage(), Page::Processing);
        search.finished = true;
        viewResults->click();
        QCOMPARE(window.CurrentPage(), Page::Results);

        // Welcome is shown first, so that the change to Results can only come from the
        // resultsReady signal.
        window.ShowPage(Page::Welcome);
        emit search.resultsReady();
        QCOMPARE(window.CurrentPage(), Page::Results);
        QCOMPARE(window.NavButtonDown(), NavButton::ViewResults);

        // A stop goes to the search, not to the engine.
        world_->state.Working = true;
        // Working and psScanning must both be set, or NewSearch would go ahead without asking or
        // stopping anything.
        world_->state.Status = psScanning;
        window.setAsker([](const QString&, const QString&) { return QMessageBox::Yes; });
        window.NewSearch(false);
        QCOMPARE(search.stops, 1);
        // With a search host the stop goes through its stop(), and the engine's cancel flag stays
        // untouched. Without a host the flag is set instead, as newSearchDuringAScanAsks shows.
        QVERIFY(!world_->state.CancelProcess);
    }

    void newSearchShiftRule_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("resets");
        QTest::newRow("plain") << false << 1;
        QTest::newRow("shift keeps the folders") << true << 0;
    }

    // The window is never shown, so no staged start runs. The picker must therefore be created by
    // NewSearch itself, and any reset that is counted comes from it too.
    void newSearchShiftRule()
    {
        QFETCH(bool, shift);
        QFETCH(int, resets);
        StandInWindow picker(QStringLiteral("picker"));
        StandInSearch search;
        search.picker = &picker;
        const int& count = search.resets;
        auto& window = make();
        window.setSearchHost(&search);
        window.NewSearch(shift);
        QVERIFY(window.PageControl().created(Page::Folders));
        QCOMPARE(window.CurrentPage(), Page::Folders);
        QCOMPARE(window.NavButtonDown(), NavButton::NewSearch);
        QCOMPARE(count, resets);
    }

    void newSearchDuringAScanAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stopped");
        // The answer travels as an int through the data table and is cast back to a button in the
        // asker.
        QTest::newRow("no") << int(QMessageBox::No) << false;
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    }

    // No search host is set, so answering Yes must reach the engine through its CancelProcess
    // flag.
    void newSearchDuringAScanAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, stopped);
        QStringList asked;
        auto& window = make();
        // The asker stands in for the message box: it notes caption and text in one string and
        // gives the answer of the data row.
        window.setAsker([&](const QString& text, const QString& caption) {
            asked << caption + QLatin1Char('|') + text;
            return QMessageBox::StandardButton(answer);
        });
        // Starts on Processing, so that the answer No can be seen to leave the page as it was.
        window.ShowPage(Page::Processing);
        world_->state.Working = true;
        world_->state.Status = psScanning;
        window.NewSearch(false);
        QCOMPARE(asked, QStringList{QStringLiteral("Abort current Search|A Search is currently in Progress!\n"
                                                   "Do you really wish to cancel the Search?")});
        // load() takes the plain bool out of the flag, because QCOMPARE wants the same type on
        // both sides.
        QCOMPARE(world_->state.CancelProcess.load(), stopped);
        QCOMPARE(window.CurrentPage(), stopped ? Page::Folders : Page::Processing);
    }

    // Every row cancels, but the selection does so without a question and therefore has no busy
    // text. The scan also ends in CancelProcess here, because the window has no search host.
    void closeWhileBusy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("cancels");
        QTest::addColumn<QString>("busy");
        const QString files = QStringLiteral("Files are being removed, copied or moved!");
        QTest::newRow("scan") << int(psScanning) << true << true
                              << QStringLiteral("A Search is currently in Progress!");
        QTest::newRow("removal") << int(psDeleting) << true << true << files;
        QTest::newRow("selection") << int(psSelecting) << false << true << QString();
        QTest::newRow("copy or move") << int(psCopyMove) << true << true << files;
    }

    // Follows a close request while work runs: the window refuses to close, hides and waits for
    // the worker, then closes on a later tick of its timer and saves its settings only then.
    void closeWhileBusy()
    {
        QFETCH(int, status);
        QFETCH(bool, asks);
        QFETCH(bool, cancels);
        QFETCH(QString, busy);
        int questions = 0;
        auto& window = make();
        window.setAsker([&](const QString& text, const QString& caption) {
            ++questions;
            // A failing QCOMPARE leaves its function with a plain return, which does not fit a
            // lambda that must return a button. The inner lambda returns nothing and takes that
            // return.
            [&] {
                QCOMPARE(caption, QStringLiteral("Exit Zendrik"));
                // Only the first line of the question is compared, as that is the one that names
                // the running work.
                QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), busy);
            }();
            return QMessageBox::Yes;
        });
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        // Both flags are set, because the close timer closes the window only when Working and
        // ThreadWorking are both clear.
        world_->state.Working = true;
        world_->state.ThreadWorking = true;
        world_->state.Status = ProjectStatus(status);

        QSignalSpy closed(&window, &MainWindow::Closed);
        // close() returns false although the window disappears: the request is refused for now and
        // the winding down begins.
        QVERIFY(!window.close());
        QCOMPARE(questions, asks ? 1 : 0);
        QCOMPARE(world_->state.CancelProcess.load(), cancels);
        QVERIFY(window.isHidden());
        QVERIFY(window.WindingDown());
        // Nothing may be stored yet. The settings are written at the real close, which is checked
        // again further down.
        QVERIFY(!world_->store.contains(keys::WinMaximized));

        // The worker is still busy over a tick of the close timer, then ends.
        auto* timer = window.findChild<QTimer*>(QStringLiteral("CloseTimer"));
        QVERIFY(timer);
        // Waiting for a timeout signal proves that a whole tick passed while the worker was busy,
        // which a fixed pause could not.
        QSignalSpy ticks(timer, &QTimer::timeout);
        QTRY_VERIFY(!ticks.isEmpty());
        QVERIFY(window.WindingDown());
        QCOMPARE(closed.size(), 0);
        QVERIFY(window.isHidden());
        world_->state.Working = false;
        world_->state.ThreadWorking = false;
        world_->state.Status = psIdle;
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 5000);
        QVERIFY(!window.WindingDown());
        QVERIFY(world_->store.contains(keys::WinMaximized));  // settings saved
        // The delayed close must not put the question a second time.
        QCOMPARE(questions, asks ? 1 : 0);
    }

    // After No the window stays visible, no winding down begins and the engine is not told to
    // cancel.
    void closeDuringAScanAnsweredNoChangesNothing()
    {
        auto& window = make();
        window.setAsker([](const QString&, const QString&) { return QMessageBox::No; });
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        world_->state.Working = true;
        world_->state.Status = psScanning;
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(!window.WindingDown());
        QVERIFY(!world_->state.CancelProcess);
    }

    // The missing old values load as an empty rectangle at the origin. The frame raises it to the
    // minimum size, so the restore rectangle becomes 0, 0, 617, 462.
    void storedMaximisedStateWithoutOldValues()
    {
        world_->store.setValue(keys::WinMaximized, true);
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QVERIFY(window.Frame().Maximized());
        QCOMPARE(window.geometry(), window.screen()->availableGeometry());
        QCOMPARE(window.Frame().RestoreBounds(), QRect(0, 0, 617, 462));
        QVERIFY(window.Frame().Handle(0)->isHidden());
        screenshot(window, QStringLiteral("maximized"));

        // The close writes the raised rectangle, so the next start finds four usable values.
        QVERIFY(window.close());
        QCOMPARE(world_->store.value(keys::WinOldLeft), 0);
        QCOMPARE(world_->store.value(keys::WinOldTop), 0);
        QCOMPARE(world_->store.value(keys::WinOldWidth), 617);
        QCOMPARE(world_->store.value(keys::WinOldHeight), 462);

        // Leaving the maximised state must give the window exactly that restore rectangle.
        window.Frame().ApplyMaximized(false);
        QCOMPARE(window.geometry(), QRect(0, 0, 617, 462));
    }

    void storedPlacementIsRestoredAndSavedAgain()
    {
        // The stored numbers are edges: 740 - 40 gives a width of 700 and 580 - 30 a height of
        // 550.
        world_->store.setValue(keys::NormPos, QStringLiteral("40,30,740,580"));
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QCOMPARE(window.geometry(), QRect(40, 30, 700, 550));
        // The way back: 60 + 650 = 710 and 50 + 500 = 550 are the edges expected below. The size
        // lies above the minimum of 617 by 462, so it is not changed.
        window.setGeometry(60, 50, 650, 500);
        QVERIFY(window.close());
        QCOMPARE(world_->store.value(keys::NormPos), QStringLiteral("60,50,710,550"));
        QCOMPARE(world_->store.value(keys::ShowCmd), 1);
    }

    // Reads the written settings file with a plain QSettings and looks up each key in the settings
    // table. A value stored under a name that the table lacks makes the test fail.
    void everyStoredValueIsARowOfTheSettingsTable()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        // Options II is visited before the close, so that what this page stores is checked as
        // well.
        window.ShowPage(Page::OptionsII);
        QVERIFY(window.close());
        QVERIFY(world_->store.sync());
        const QSettings written(world_->store.fileName(), QSettings::NativeFormat);
        // With an empty file the loop below would check nothing and still pass.
        QVERIFY(!written.allKeys().isEmpty());
        for (const QString& key : written.allKeys()) {
            // Keys in the group of the protected folders are left out of the comparison with the
            // table.
            if (key.startsWith(QLatin1String(settings::kProtectDirsGroup) + QLatin1Char('/')))
                continue;
            const bool listed = std::any_of(std::begin(settings::kSettingRows), std::end(settings::kSettingRows),
                                            [&](const settings::SettingRow& row) {
                                                // The name is passed with its length, so the
                                                // comparison does not depend on a closing null
                                                // character.
                                                return key == QLatin1String(row.name.data(), row.name.size());
                                            });
            QVERIFY2(listed, qPrintable(key));
        }
    }

    void storedBoundsAreFittedToTheScreen_data()
    {
        QTest::addColumn<QString>("normPos");
        // The numbers are edges again. The second row is a window of 3000 by 2000, and the third
        // an ordinary one of 700 by 550 that lies far outside the screen.
        QTest::newRow("absurdly large") << QStringLiteral("0,0,100000,100000");
        QTest::newRow("saved on a bigger screen") << QStringLiteral("100,100,3100,2100");
        QTest::newRow("hanging over the corner") << QStringLiteral("100000,100000,100700,100550");
    }

    void storedBoundsAreFittedToTheScreen()
    {
        QFETCH(QString, normPos);
        world_->store.setValue(keys::NormPos, normPos);
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        const QRect area = window.screen()->availableGeometry();
        QVERIFY2(area.contains(window.geometry()), qPrintable(normPos));
        // Fitting to the screen may shrink the window, but not below its minimum size.
        QVERIFY(window.width() >= window.minimumWidth() && window.height() >= window.minimumHeight());
    }

    // The same fitting for the rectangle kept behind a maximised window. The stored 50, 40 with a
    // size of 999999 each way must end up as the whole available area.
    void storedRestoreBoundsAreFittedToTheScreen()
    {
        world_->store.setValue(keys::WinMaximized, true);
        world_->store.setValue(keys::WinOldLeft, 50);
        world_->store.setValue(keys::WinOldTop, 40);
        world_->store.setValue(keys::WinOldWidth, 999999);
        world_->store.setValue(keys::WinOldHeight, 999999);
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        const QRect area = window.screen()->availableGeometry();
        QCOMPARE(window.geometry(), area);
        window.Frame().ToggleMaximized();
        // The geometry is the same before and after the toggle, so only this flag shows that the
        // window has really left the maximised state.
        QVERIFY(!window.Frame().Maximized());
        QCOMPARE(window.geometry(), area);  // the whole screen, not 999999 pixels of it
    }

    // The option to disable the screensaver is on from the start, but by itself it must not make
    // the window ask for the inhibition.
    void theScreensaverIsLeftAloneUntilASearchRuns()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QVERIFY(window.RunOptions().value().disableScreensaver);
        QVERIFY(!window.Screensaver().wanted());
        QVERIFY(!window.Screensaver().inhibiting());
    }

    // Moves the window off the screen at two opposite corners and checks how far KeepOnScreen
    // brings it back.
    void keepOnScreen()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        const QRect area = window.screen()->availableGeometry();
        window.move(area.right() + 300, area.bottom() + 300);
        window.Frame().KeepOnScreen();
        // A strip of 20 pixels stays in view at the right and the bottom. QRect::right() is one
        // less than x plus width, so the edge is added up here.
        QCOMPARE(window.pos(), QPoint(area.x() + area.width() - 20, area.y() + area.height() - 20));
        window.move(area.x() - 2000, area.y() - 50);
        window.Frame().KeepOnScreen();
        // On the left, 20 pixels of the window's right side stay in view: with a width of 617 and
        // an area starting at 0, x becomes -597. The top gets no such allowance and stops at the
        // area's upper edge.
        QCOMPARE(window.pos(), QPoint(area.x() + 20 - window.width(), area.y()));
    }

    // Switches to German and back while the window is visible. The texts must change in place,
    // without a new window, and the choice must be stored at once.
    void languageSwitchRetranslatesTheVisibleWindow()
    {
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QAction* about = window.Navigation().aboutAction();
        QCOMPARE(about->text(), QStringLiteral("About Zendrik"));
        window.NavButtonWidget(NavButton::Settings)->click();

        QComboBox* combo = window.Options().languageCombo();
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(world_->store.value(keys::LanguageID), 1031);
        QCOMPARE(window.NavButtonWidget(NavButton::NewSearch)->text(), QStringLiteral("&Neue Suche"));
        // The text has a letter outside ASCII, so it is decoded from UTF-8 explicitly.
        QCOMPARE(about->text(), QString::fromUtf8("Über Zendrik"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));  // Qt's own texts
        QVERIFY(window.isVisible());
        screenshot(window, QStringLiteral("options_german"));
        window.ShowPage(Page::Welcome);
        screenshot(window, QStringLiteral("welcome_german"));

        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(window.NavButtonWidget(NavButton::NewSearch)->text(), QStringLiteral("&New Search"));
        QCOMPARE(about->text(), QStringLiteral("About Zendrik"));
        // The way back must also take out the German texts for Qt's own buttons, or they would
        // stay in an English window.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }

    void aBrokenLanguageFileIsNamedAndNeitherShownNorStored()
    {
        // The file is written before the window is made, so that French is in the list when it is
        // looked up below.
        writeBrokenFrench();
        QStringList warned;
        auto& window = make();
        window.setWarner([&](const QString& text) { warned << text; });
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        QComboBox* combo = window.Options().languageCombo();
        // The positions are looked up by language id, because the extra French entry may move the
        // others.
        const int german = world_->manager.indexOfLanguageId(1031);
        const int french = world_->manager.indexOfLanguageId(1036);
        QVERIFY(french > 0);
        // German is chosen first, so that the failed switch can be seen to return to the language
        // in use and not just to English.
        combo->setCurrentIndex(german);
        emit combo->activated(german);

        combo->setCurrentIndex(french);
        emit combo->activated(french);
        // The list, the stored id, the manager and the visible texts must all stay on German; a
        // partial switch would leave them at odds.
        QCOMPARE(combo->currentIndex(), german);
        QCOMPARE(world_->store.value(keys::LanguageID), 1031);
        QCOMPARE(world_->manager.currentLanguageId(), 1031);
        QCOMPARE(window.NavButtonWidget(NavButton::NewSearch)->text(), QStringLiteral("&Neue Suche"));
        QCOMPARE(warned.size(), 1);
        // The warning begins with the path of the file on a line of its own, and the reason
        // follows.
        QVERIFY2(warned[0].startsWith(brokenFrenchPath() + QLatin1Char('\n')), qPrintable(warned[0]));
        // The third line of the file from writeBrokenFrench() is the one without an equals sign.
        QVERIFY2(warned[0].contains(QStringLiteral("Line 3")), qPrintable(warned[0]));
    }

    void aBrokenStoredLanguageIsToldOverTheShownWindow()
    {
        writeBrokenFrench();
        // Overwrites the English id from init(), so the window meets the broken file at its start.
        world_->store.setValue(keys::LanguageID, 1036);
        QStringList warned;
        bool shownWhenWarned = false;
        auto& window = make();
        window.setWarner([&](const QString& text) {
            warned << text;
            // Taken at the moment of the warning, since a look afterwards could not tell whether
            // the window was already up by then.
            shownWhenWarned = window.isVisible() && window.FirstActivationDone();
        });
        QVERIFY(warned.isEmpty());
        window.show();
        QTRY_COMPARE(warned.size(), 1);
        QVERIFY(shownWhenWarned);
        QVERIFY(warned[0].startsWith(brokenFrenchPath() + QLatin1Char('\n')));
        // The window falls back to English, the first entry, in the list as well as in its texts.
        QCOMPARE(window.Options().languageCombo()->currentIndex(), 0);
        QCOMPARE(window.NavButtonWidget(NavButton::NewSearch)->text(), QStringLiteral("&New Search"));
        // The choice stays as the user made it; a mended file is used at the next start.
        QCOMPARE(world_->store.value(keys::LanguageID), 1036);
    }

    // Compares the numbers of the texts the window uses with those in the German file, so that a
    // text added on one side only is noticed. The wording itself is not checked.
    void everyWindowTextIsInTheGermanFile()
    {
        auto& window = make();
        const QString english = window.languageController().sectionTemplate();
        QFile file(QStringLiteral(ZENDRIK_LANGUAGE_DIR "german.lng"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString german = QString::fromUtf8(file.readAll());
        // Takes what follows the section's header, up to the next line that begins with a bracket,
        // so that numbers from other sections do not count.
        const QString section = german.section(QStringLiteral("[kvxFileDup]"), 1).section(QStringLiteral("\n["), 0, 0);
        // Matches eight digits and an equals sign at the start of a line. Without the multiline
        // option the pattern would match only at the very start of the text.
        const QRegularExpression number(QStringLiteral("^(\\d{8})="), QRegularExpression::MultilineOption);
        QStringList wanted, present;
        for (auto it = number.globalMatch(english); it.hasNext();)
            wanted << it.next().captured(1);
        for (auto it = number.globalMatch(section); it.hasNext();)
            present << it.next().captured(1);
        // Two empty lists would be equal too, so the test first makes sure that there is something
        // to compare.
        QVERIFY(!wanted.isEmpty());
        // Comparing the lists as they are also demands the same order and no extra entries in the
        // German section.
        QCOMPARE(present, wanted);
    }

    void aboutBoxFromTheHelpMenu()
    {
        UrlCatcher catcher;
        // The catcher takes over file addresses, so the click on Help opens no browser and the
        // address can be checked.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        auto& window = make();
        window.show();
        QTRY_VERIFY(window.FirstActivationDone());
        window.Navigation().aboutAction()->trigger();
        // The trigger returns while the box is open, so the box does not block the window or the
        // test.
        QVERIFY(window.AboutBox());
        QTRY_VERIFY(window.AboutBox()->isVisible());
        QVERIFY(!window.AboutBox()
                     ->findChild<QPushButton*>(QStringLiteral("AdvGlowButton_TellAFriend"))
                     ->isEnabled());  // no mail window yet
        window.AboutBox()->findChild<QPushButton*>(QStringLiteral("AdvGlowButton_Help"))->click();
        // The handler is taken back before the catcher, a local object, goes out of scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("/Zendrik.html")));
        QVERIFY(window.close());
        // Closing the main window must take the box along; it may be deleted or just hidden.
        QTRY_VERIFY(!window.AboutBox() || !window.AboutBox()->isVisible());
    }

    // The quick start is a local file and the contact page an https address, so both schemes need
    // a handler. The window is never shown, as the menu actions work without it.
    void helpAndWebPagesOpenInTheBrowser()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        auto& window = make();
        QMenu* help = window.Navigation().helpMenu();
        help->findChild<QAction*>(QStringLiteral("QuickStartItem"))->trigger();
        help->findChild<QAction*>(QStringLiteral("ContactItem"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 2);
        QVERIFY(catcher.urls[0].isLocalFile());
        QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("/Zendrik.html")));
        // Only the query part is compared, so the test does not depend on the host or the path.
        QCOMPARE(catcher.urls[1].query(), QStringLiteral("id=company&fto=contact"));
    }

private:
    // Builds the window from the world as it is now, so settings and language files must be in
    // place before the call. The reference holds until cleanup() or another call to make().
    MainWindow& make()
    {
        window_ = std::make_unique<MainWindow>(world_->store, world_->exe, world_->notifier, world_->state);
        return *window_;
    }

    QString brokenFrenchPath() const { return world_->dir.filePath(QStringLiteral("exe/data/lang/french.lng")); }

    void writeBrokenFrench() const
    {
        QFile file(brokenFrenchPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The id in the first line lets the file be listed as French, while the third line has no
        // equals sign and makes loading it fail. The file object closes on return, so the content
        // is on disk before the window is made.
        file.write("LANGID=1036\n[$CONSTANTS]\nno equals sign here\n");
    }

    // With ZENDRIK_SCREENSHOTS set to a folder, the window's pictures go there, for a look.
    static void screenshot(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZENDRIK_SCREENSHOTS");
        // Without the variable the call does nothing, so ordinary runs write no pictures and lose
        // no time here.
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Lets the event loop run for a moment, so that pending layout and painting are done
        // before the picture is taken.
        QTest::qWait(50);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // Members are destroyed in reverse order, so with this order the window would go before the
    // world, just as in cleanup().
    std::unique_ptr<test::WindowWorld> world_;
    std::unique_ptr<MainWindow> window_;
};

// Supplies the main function with the QApplication that the widgets need. The moc file has to be
// included after it because the classes with Q_OBJECT are declared in a source file and not in a
// header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
