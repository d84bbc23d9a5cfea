#pragma once
// The main window's decisions as plain functions: which controls a page shows, what
// "New Search" and a close request do while the program is busy, what the close
// timer does on each tick, the stored maximised state, and the staged start.

#include "engine/project_state.h"

#include <QRect>
#include <QString>

namespace zendrik::mainwindow {

enum class Page { Welcome, Options, OptionsII, Folders, Processing, Results, WebUpdate };
enum class NavButton { None, NewSearch, Settings, SmartUpdate, ViewResults };

// The groups of controls a page shows. Welcome, Options and Options II sit on the
// window itself; every other page is a page of the page control.
struct PageVisibility {
    bool welcome;
    bool options;
    bool optionsII;
    bool pageControl;
};
PageVisibility pageVisibility(Page page);

// The hint area's content: one centred paragraph.
QString hintParagraph(const QString& text);

// A search is running: the engine is busy and scanning.
bool scanRunning(bool working, ProjectStatus status);

// "New Search": ask before stopping a running scan; keep the previous choice of
// folders when Shift is held.
struct NewSearchPlan {
    bool askToStopScan;
    bool resetSelection;
};
NewSearchPlan newSearchPlan(bool shiftDown, bool working, ProjectStatus status);

// A close request.
enum class CloseAnswer {
    Allow,          // nothing runs: close now
    AskFirst,       // a scan, removal, copy or move runs: ask, and on Yes wind down as below
    WindDownFirst,  // a selection runs: wind down without a question
};
CloseAnswer closeRequest(bool working, ProjectStatus status);

// Winding down before closing: a scan is stopped; a selection, removal, copy or move is told
// to cancel, which it does before its next file.
struct WindDown {
    bool stopScan;
    bool cancelProcess;
};
WindDown windDown(ProjectStatus status);

// One tick of the close timer.
struct CloseTick {
    bool closeNow;  // nothing runs any more
    bool stopScan;  // a scan that has not been told to stop yet
};
CloseTick closeTimerTick(bool working, bool threadWorking, ProjectStatus status, bool cancelProcess);

// The staged start: one step per tick of its timer, from tick 0.
enum class StagedStep { CreateFolderPicker, Wait, ResetFolderSelection, CreateUpdatePage, Stop };
StagedStep stagedStartStep(int tick);

// "View Results": the results once the search has finished and its progress shows,
// the progress otherwise.
Page viewResultsTarget(bool searchFinished, bool processingShowing);

}  // namespace zendrik::mainwindow
