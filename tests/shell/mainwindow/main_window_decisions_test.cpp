// The main window's decisions, without a window.

#include "shell/mainwindow/main_window_decisions.h"
#include "base/settings/setting_keys.h"
#include "base/settings/settings_store.h"
#include "shell/mainwindow/window_state.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zendrik;
using namespace zendrik::mainwindow;

// Each row has exactly one true column, so the four areas exclude one another. Welcome, Options
// and Options II have an area of their own, while Folders, Processing, Results and WebUpdate share
// the page control.
TEST(PageVisibility, EachPageShowsExactlyItsGroup)
{
    struct Row {
        Page page;
        bool welcome, options, optionsII, pageControl;
    };
    const Row rows[] = {
        {Page::Welcome, true, false, false, false},    {Page::Options, false, true, false, false},
        {Page::OptionsII, false, false, true, false},  {Page::Folders, false, false, false, true},
        {Page::Processing, false, false, false, true}, {Page::Results, false, false, false, true},
        {Page::WebUpdate, false, false, false, true},
    };
    for (const Row& row : rows) {
        const PageVisibility v = pageVisibility(row.page);
        EXPECT_EQ(v.welcome, row.welcome);
        EXPECT_EQ(v.options, row.options);
        EXPECT_EQ(v.optionsII, row.optionsII);
        EXPECT_EQ(v.pageControl, row.pageControl);
    }
}

TEST(HintParagraph, IsOneCentredParagraphEvenWhenEmpty)
{
    // The text goes in unescaped, so its bold tags still work in the hint. An empty hint gives an
    // empty paragraph, not an empty string.
    EXPECT_EQ(hintParagraph(QStringLiteral("Check for <B>Updates</B>")),
              QStringLiteral("<P align=\"center\">Check for <B>Updates</B></P>"));
    EXPECT_EQ(hintParagraph({}), QStringLiteral("<P align=\"center\"></P>"));
}

TEST(NewSearchPlan, AsksOnlyDuringAScanAndShiftKeepsTheSelection)
{
    struct Row {
        bool shift, working;
        ProjectStatus status;
        bool ask, reset;
    };
    // The question needs both the working flag and psScanning: deleting does not ask, and neither
    // does psScanning with working false. The reset is simply the opposite of shift, whatever the
    // status.
    const Row rows[] = {
        {false, false, psIdle, false, true},    {true, false, psIdle, false, false},
        {false, true, psScanning, true, true},  {true, true, psScanning, true, false},
        {false, true, psDeleting, false, true}, {false, false, psScanning, false, true},
    };
    for (const Row& row : rows) {
        const NewSearchPlan plan = newSearchPlan(row.shift, row.working, row.status);
        EXPECT_EQ(plan.askToStopScan, row.ask) << row.status;
        EXPECT_EQ(plan.resetSelection, row.reset) << row.status;
    }
}

TEST(CloseRequest, AsksForAScanRemovalCopyOrMoveAndWindsDownEveryOtherWork)
{
    struct Row {
        bool working;
        ProjectStatus status;
        CloseAnswer answer;
        bool stopScan, cancelProcess;
    };
    // With working false the answer is Allow even though the status still says psScanning.
    // Selecting, or working with an idle status, winds down without a question.
    const Row rows[] = {
        {false, psScanning, CloseAnswer::Allow, true, false},
        {true, psScanning, CloseAnswer::AskFirst, true, false},
        {true, psSelecting, CloseAnswer::WindDownFirst, false, true},
        {true, psDeleting, CloseAnswer::AskFirst, false, true},
        {true, psCopyMove, CloseAnswer::AskFirst, false, true},
        {true, psIdle, CloseAnswer::WindDownFirst, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(closeRequest(row.working, row.status), row.answer) << row.status;
        // windDown sees only the status and not the working flag, which is why the Allow row still
        // expects stopScan.
        const WindDown steps = windDown(row.status);
        EXPECT_EQ(steps.stopScan, row.stopScan) << row.status;
        EXPECT_EQ(steps.cancelProcess, row.cancelProcess) << row.status;
    }
}

TEST(CloseTimerTick, ClosesOnlyWhenBothFlagsAreClearAndStopsAScanNotYetCancelling)
{
    // Both leading flags must be false to close. The status does not hold the close back, as
    // psScanning shows here.
    EXPECT_TRUE(closeTimerTick(false, false, psScanning, false).closeNow);
    EXPECT_FALSE(closeTimerTick(true, false, psIdle, false).closeNow);
    EXPECT_FALSE(closeTimerTick(false, true, psIdle, false).closeNow);
    // The last argument says that cancelling is already under way, so later ticks do not ask for
    // the stop again.
    EXPECT_TRUE(closeTimerTick(true, true, psScanning, false).stopScan);
    EXPECT_FALSE(closeTimerTick(true, true, psScanning, true).stopScan);
    EXPECT_FALSE(closeTimerTick(true, true, psCopyMove, false).stopScan);
}

TEST(StagedStart, PickerWaitResetUpdatePageThenStop)
{
    // Ticks count from 0. Tick 1 only waits between the picker and the reset, and ticks 4 and 5
    // both give Stop, so one tick too many does no further work.
    const StagedStep expected[] = {StagedStep::CreateFolderPicker, StagedStep::Wait, StagedStep::ResetFolderSelection,
                                   StagedStep::CreateUpdatePage,   StagedStep::Stop, StagedStep::Stop};
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_EQ(stagedStartStep(tick), expected[tick]) << tick;
}

TEST(ViewResults, AlternatesOnlyAfterTheSearchHasFinished)
{
    // The second argument matters only once the first is true: then true leads to Results and
    // false back to Processing.
    EXPECT_EQ(viewResultsTarget(false, false), Page::Processing);
    EXPECT_EQ(viewResultsTarget(false, true), Page::Processing);
    EXPECT_EQ(viewResultsTarget(true, true), Page::Results);
    EXPECT_EQ(viewResultsTarget(true, false), Page::Processing);
}

TEST(WindowState, TheRestoreRectangleIsStoredOnlyWhileMaximised)
{
    QTemporaryDir dir;
    settings::SettingsStore store(dir.filePath(QStringLiteral("Zendrik.conf")));
    // With maximized false the rectangle is dropped, so a later load finds no old position.
    SaveWindowState(store, {false, QRect(10, 20, 700, 500)});
    EXPECT_FALSE(store.contains(settings::keys::WinOldLeft));
    EXPECT_FALSE(LoadWindowState(store).maximized);

    SaveWindowState(store, {true, QRect(10, 20, 700, 500)});
    const StoredWindowState back = LoadWindowState(store);
    EXPECT_TRUE(back.maximized);
    EXPECT_EQ(back.restoreBounds, QRect(10, 20, 700, 500));
}

TEST(WindowState, MaximisedWithoutOldValuesGivesAnEmptyRectangleAtTheOrigin)
{
    QTemporaryDir dir;
    settings::SettingsStore store(dir.filePath(QStringLiteral("Zendrik.conf")));
    // Only the flag is stored here. The four missing numbers must load as 0 instead of making the
    // load fail.
    store.setValue(settings::keys::WinMaximized, true);
    const StoredWindowState state = LoadWindowState(store);
    EXPECT_TRUE(state.maximized);
    EXPECT_EQ(state.restoreBounds, QRect(0, 0, 0, 0));
}

TEST(WindowPlacement, NormalBoundsRoundTripAsEdgesJustPastTheWindow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Zendrik.conf"));
    {
        // The inner scope ends this store before the next one opens the same file, so the values
        // checked below have been through the disk.
        settings::SettingsStore store(file);
        EXPECT_FALSE(LoadNormalBounds(store));
        SaveWindowPlacement(store, QRect(-20, 30, 700, 500), false, 96);
        store.sync();
    }
    settings::SettingsStore store(file);
    // The last two numbers are left plus width and top plus height: -20 + 700 = 680 and 30 + 500 =
    // 530. QRect::right() would give 679.
    EXPECT_EQ(store.value(settings::keys::NormPos), QStringLiteral("-20,30,680,530"));
    EXPECT_EQ(store.value(settings::keys::ShowCmd), 1);
    EXPECT_EQ(store.value(settings::keys::MinMaxPos), QStringLiteral("-1,-1,-1,-1"));
    EXPECT_EQ(LoadNormalBounds(store), QRect(-20, 30, 700, 500));
    // Maximised changes ShowCmd from 1 to 2, and the last argument is stored as PixelsPerInch.
    SaveWindowPlacement(store, QRect(0, 0, 617, 462), true, 120);
    EXPECT_EQ(store.value(settings::keys::ShowCmd), 2);
    EXPECT_EQ(store.value(settings::keys::PixelsPerInch), 120);
}

TEST(WindowPlacement, OnlyFourIntegersMakeBounds)
{
    // Blanks around a number and a minus sign are accepted. Too few or too many parts, a part that
    // is no number, an empty text and another separator are refused.
    const std::pair<const char*, bool> cases[] = {
        {"1,2,3,4", true},    {" 1, 2 ,3 , 4", true}, {"-5,-6,7,8", true}, {"1,2,3", false},
        {"1,2,3,4,5", false}, {"1,2,x,4", false},     {"", false},         {"1;2;3;4", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(ParseFourIntegers(QString::fromLatin1(text)).has_value(), valid) << text;

    QTemporaryDir dir;
    settings::SettingsStore store(dir.filePath(QStringLiteral("Zendrik.conf")));
    // These are four integers, so the format is in order. The bounds are refused because 50 - 100
    // gives -50 for both width and height.
    store.setValue(settings::keys::NormPos, QStringLiteral("100,100,50,50"));  // right of left: no window
    EXPECT_FALSE(LoadNormalBounds(store));
}
