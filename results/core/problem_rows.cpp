/*
 * Turns search problems into translated text for the log and the pages. SearchProblemText finds
 * the phrase for a problem's kind in a table, then appends the path and the error where they are
 * given. UnreadPlacesText picks its wording by count. No state is kept between calls.
 */
#include "results/core/problem_rows.h"

#include <array>
#include <string_view>
#include <utility>

#include "base/text/display_text.h"
#include "base/lang/lang_const.h"
#include "results/core/shown_numbers.h"

namespace zendrik::results {
namespace {

// Holds string names, not texts, so the translation is looked up at each call. A new ProblemKind
// needs a row here, or its text lacks the opening phrase.
constexpr auto kWhat = std::to_array<std::pair<ProblemKind, std::string_view>>({
    {ProblemKind::OpenFolder, "CONST_Problem_OpenFolder"},
    {ProblemKind::StatEntry, "CONST_Problem_StatEntry"},
    {ProblemKind::OpenFile, "CONST_Problem_OpenFile"},
    {ProblemKind::ReadFile, "CONST_Problem_ReadFile"},
    {ProblemKind::FileChanged, "CONST_Problem_FileChanged"},
    {ProblemKind::CompareRun, "CONST_Problem_CompareRun"},
    {ProblemKind::SearchPhase, "CONST_Problem_SearchPhase"},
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
    // One place has its own string without a number; 2 and up pass the formatted count to the
    // plural.
    return count == 1 ? lang::LangConst("CONST_UnreadPlace")
                      : lang::LangConstFmt("CONST_UnreadPlaces", {ShownCount(int64_t(count))});
}

std::string SearchProblemText(const Problem& problem)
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
