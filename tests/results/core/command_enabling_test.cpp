// Which results commands are offered in which situation, and the lock over all of them.

#include "results/core/command_enabling.h"

#include <gtest/gtest.h>

using namespace zendrik;
using namespace zendrik::results;

namespace {

// Kept by hand: a command left out of this list still compiles but is not covered by the lock
// test.
constexpr ResultsCommand kAllCommands[] = {
    ResultsCommand::OpenFile,      ResultsCommand::OpenFolder,           ResultsCommand::NewSearch,
    ResultsCommand::AutoSelect,    ResultsCommand::UnselectAll,          ResultsCommand::UnselectGroup,
    ResultsCommand::ExpandAll,     ResultsCommand::CollapseAll,          ResultsCommand::DeleteSelected,
    ResultsCommand::DeleteChecked, ResultsCommand::DeleteCheckedInGroup, ResultsCommand::CopyToFolder,
    ResultsCommand::MoveToFolder,  ResultsCommand::ProtectLast,          ResultsCommand::AutoHide,
    ResultsCommand::Properties,    ResultsCommand::ExportList,           ResultsCommand::RunOpenChoice,
    ResultsCommand::ImagePreview,  ResultsCommand::RemovalMode,
};

}  // namespace

TEST(CommandEnabling, FollowsTheTreeAndTheSelectedFile)
{
    // The three situations build on each other, since a selected file implies a tree with nodes; a
    // selected file in an empty tree is therefore not a case.
    struct Case {
        ResultsCommand command;
        bool emptyTree;      // no node
        bool groupSelected;  // nodes, but no existing file selected
        bool fileSelected;   // an existing file selected
    };
    // Three kinds of command appear here: those that need an existing file selected, those that
    // need just a node in the tree, such as DeleteChecked, and those offered even when the tree is
    // empty, such as NewSearch.
    const Case cases[] = {
        {ResultsCommand::OpenFile, false, false, true},     {ResultsCommand::OpenFolder, false, false, true},
        {ResultsCommand::Properties, false, false, true},   {ResultsCommand::DeleteSelected, false, false, true},
        {ResultsCommand::DeleteChecked, false, true, true}, {ResultsCommand::DeleteCheckedInGroup, false, true, true},
        {ResultsCommand::CopyToFolder, false, true, true},  {ResultsCommand::MoveToFolder, false, true, true},
        {ResultsCommand::ExportList, false, true, true},    {ResultsCommand::NewSearch, true, true, true},
        {ResultsCommand::AutoSelect, true, true, true},     {ResultsCommand::ExpandAll, true, true, true},
        {ResultsCommand::ProtectLast, true, true, true},    {ResultsCommand::RunOpenChoice, true, true, true},
    };
    for (const Case& c : cases) {
        // Names the command by its number, as a scoped enum has no text of its own to print.
        SCOPED_TRACE(static_cast<int>(c.command));
        // The flags are, in order: locked, tree has nodes, existing file selected.
        EXPECT_EQ(CommandEnabled(c.command, {false, false, false}), c.emptyTree);
        EXPECT_EQ(CommandEnabled(c.command, {false, true, false}), c.groupSelected);
        EXPECT_EQ(CommandEnabled(c.command, {false, true, true}), c.fileSelected);
    }
}

TEST(CommandEnabling, ALockedWindowOffersNothing)
{
    // Nodes and a selected file are both given, the situation in which every command of the table
    // above is offered, so a refusal can come from the lock alone.
    for (ResultsCommand command : kAllCommands)
        EXPECT_FALSE(CommandEnabled(command, {true, true, true})) << static_cast<int>(command);
}

TEST(CommandEnabling, OnlyAnIdleUnlockedWindowIsUnlocked)
{
    EXPECT_FALSE(ResultsLocked(psIdle, true));
    EXPECT_TRUE(ResultsLocked(psIdle, false));
    // The second argument stays true, so the busy status by itself must be enough to lock the
    // window.
    for (ProjectStatus busy : {psScanning, psSelecting, psDeleting, psCopyMove})
        EXPECT_TRUE(ResultsLocked(busy, true)) << busy;
}
