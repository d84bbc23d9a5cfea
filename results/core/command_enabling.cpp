#include "results/core/command_enabling.h"

#include <algorithm>
#include <iterator>

namespace zendrik::results {

namespace {

enum class Needs { Nothing, Node, ExistingFile };

struct Rule {
    ResultsCommand command;
    Needs needs;
};

constexpr Rule kRules[] = {
    {ResultsCommand::OpenFile, Needs::ExistingFile},   {ResultsCommand::OpenFolder, Needs::ExistingFile},
    {ResultsCommand::Properties, Needs::ExistingFile}, {ResultsCommand::DeleteSelected, Needs::ExistingFile},
    {ResultsCommand::DeleteChecked, Needs::Node},      {ResultsCommand::DeleteCheckedInGroup, Needs::Node},
    {ResultsCommand::CopyToFolder, Needs::Node},       {ResultsCommand::MoveToFolder, Needs::Node},
    {ResultsCommand::ExportList, Needs::Node},         {ResultsCommand::ShareStorage, Needs::Node},
    {ResultsCommand::HardLink, Needs::Node},
};

}  // namespace

bool ResultsLocked(ProjectStatus status, bool resultsEnabled)
{
    return status != psIdle || !resultsEnabled;
}

bool CommandEnabled(ResultsCommand command, const ResultsSituation& situation)
{
    if (situation.locked)
        return false;
    const auto* rule = std::find_if(std::begin(kRules), std::end(kRules),
                                    [command](const Rule& r) { return r.command == command; });
    const Needs needs = rule == std::end(kRules) ? Needs::Nothing : rule->needs;
    switch (needs) {
    case Needs::Node:
        return situation.treeHasNode;
    case Needs::ExistingFile:
        return situation.existingFileSelected;
    case Needs::Nothing:
        break;
    }
    return true;
}

}  // namespace zendrik::results
