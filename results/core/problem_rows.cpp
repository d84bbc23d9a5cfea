#include "results/core/problem_rows.h"

#include <array>
#include <string_view>
#include <utility>

#include "base/text/display_text.h"
#include "base/lang/lang_const.h"
#include "results/core/shown_numbers.h"

namespace zendrik::results {
namespace {

constexpr auto kWhat = std::to_array<std::pair<TProblemKind, std::string_view>>({
    {TProblemKind::OpenFolder, "CONST_Problem_OpenFolder"},
    {TProblemKind::StatEntry, "CONST_Problem_StatEntry"},
    {TProblemKind::OpenFile, "CONST_Problem_OpenFile"},
    {TProblemKind::ReadFile, "CONST_Problem_ReadFile"},
    {TProblemKind::FileChanged, "CONST_Problem_FileChanged"},
    {TProblemKind::CompareRun, "CONST_Problem_CompareRun"},
    {TProblemKind::SearchPhase, "CONST_Problem_SearchPhase"},
});

}  // namespace

std::string SearchProblemSubject()
{
    return lang::LangConst("CONST_SearchProblem");
}

std::string UnreadPlacesText(size_t count)
{
    if (count == 0)
        return {};
    return count == 1 ? lang::LangConst("CONST_UnreadPlace")
                      : lang::LangConstFmt("CONST_UnreadPlaces", {ShownCount(int64_t(count))});
}

std::string SearchProblemText(const TProblem& problem)
{
    std::string text;
    for (const auto& [kind, name] : kWhat)
        if (kind == problem.What)
            text = lang::LangConst(name);
    if (!problem.Path.empty())
        text += " \"" + DisplayName(problem.Path) + '"';
    if (!problem.Error.empty())
        text += " (" + problem.Error + ')';
    return text;
}

}  // namespace zendrik::results
