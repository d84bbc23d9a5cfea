/*
 * Turns a page, the engine's status and busy flags, or a tick count into small answers. Nothing is
 * stored or carried out here, so callers pass current values and act on the result themselves.
 */
#include "shell/mainwindow/main_window_decisions.h"

#include <array>

namespace zendrik::mainwindow {

PageVisibility pageVisibility(Page page)
{
    const bool welcome = page == Page::Welcome;
    const bool options = page == Page::Options;
    const bool optionsII = page == Page::OptionsII;
    return {welcome, options, optionsII, !welcome && !options && !optionsII};
}

QString hintParagraph(const QString& text)
{
    return QStringLiteral("<P align=\"center\">") + text + QStringLiteral("</P>");
}

bool scanRunning(bool working, ProjectStatus status)
{
    return working && status == psScanning;
}

NewSearchPlan newSearchPlan(bool shiftDown, bool working, ProjectStatus status)
{
    return {scanRunning(working, status), !shiftDown};
}

CloseAnswer closeRequest(bool working, ProjectStatus status)
{
    if (!working)
        return CloseAnswer::Allow;
    // Any other status while working, psSelecting among them, winds down without a question.
    const bool touchesFiles = status == psScanning || status == psDeleting || status == psCopyMove;
    return touchesFiles ? CloseAnswer::AskFirst : CloseAnswer::WindDownFirst;
}

WindDown windDown(ProjectStatus status)
{
    return {status == psScanning, status == psSelecting || status == psDeleting || status == psCopyMove};
}

CloseTick closeTimerTick(bool working, bool threadWorking, ProjectStatus status, bool cancelProcess)
{
    // Either flag alone keeps the window open.
    if (!working && !threadWorking)
        return {true, false};
    // A scan is told to stop only while cancelProcess is unset; once it is set, later ticks give
    // {false, false} and just wait.
    return {false, status == psScanning && !cancelProcess};
}

StagedStep stagedStartStep(int tick)
{
    static constexpr std::array steps{StagedStep::CreateFolderPicker, StagedStep::Wait,
                                      StagedStep::ResetFolderSelection, StagedStep::CreateUpdatePage};
    // Ticks 0 to 3 index the table; 4, or a negative tick, gives Stop.
    return tick >= 0 && tick < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(tick)]
                                                              : StagedStep::Stop;
}

Page viewResultsTarget(bool searchFinished, bool processingShowing)
{
    return searchFinished && processingShowing ? Page::Results : Page::Processing;
}

}  // namespace zendrik::mainwindow
