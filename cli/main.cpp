// zendrik-cli: finds the files with identical contents in the given folders and files and
// prints them in groups, or with --dedupe makes the copies one with a kept file of each group.

#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/dedupe_run.h"
#include "engine/descriptor_budget.h"
#include "base/text/display_text.h"
#include "cli/exit_code.h"
#include "cli/interrupt.h"
#include "cli/options.h"
#include "cli/output_buffer.h"
#include "cli/progress_line.h"
#include "cli/result_writers.h"
#include "engine/search_list.h"
#include "engine/search_run.h"
#include "cli/short_run_heap.h"

using namespace zendrik;
using namespace zendrik::cli;

namespace {

// One line on standard error; the paths in it show their odd bytes as escapes.
void Complain(const std::string& line)
{
    std::fprintf(stderr, "zendrik-cli: %s\n", DisplayName(line).c_str());
}

int RefuseUsage(const std::string& reason)
{
    Complain(reason);
    // A string_view need not end in a null byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", int(UsageLine().size()), UsageLine().data());
    return exitUsage;
}

// One line per thing the search could not read: "PATH: what failed: why".
void ReportProblems(const std::vector<zendrik::Problem>& problems)
{
    for (const auto& p : problems) {
        std::string line = p.Path.empty() ? std::string() : p.Path + ": ";
        line += zendrik::ProblemWhat(p.What);
        if (!p.Error.empty())
            line += ": " + p.Error;
        Complain(line);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    TuneHeapForOneSearch();
    zendrik::RaiseDescriptorLimit();

    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options)
        return RefuseUsage(parsed.error);
    const CliOptions& options = *parsed.options;
    if (options.help || options.version) {
        const std::string text = options.help ? HelpText(ZENDRIK_VERSION) : "zendrik-cli " ZENDRIK_VERSION "\n";
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? exitDone : exitWriteFailed;
    }

    const SearchPlan plan = PlanSearch(options.paths, options.protect, CurrentFolder());
    for (const auto& path : plan.protectedPaths)
        Complain(path + ": protected, left out");
    for (const auto& skipped : plan.missing)
        Complain(skipped.path + ": " + std::strerror(skipped.error) + ", skipped");
    if (plan.searchList.empty() && plan.missing.empty())
        return RefuseUsage("No Files selected.");

    StopOnInterrupt(zendrik::ProjectState);
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    TerminalProgress progress(stderr);
    ProgressTick tick;
    if (showProgress) {
        std::setlocale(LC_CTYPE, "");  // terminal column widths of the names in the progress line
        tick = [&](const ProgressSnapshot& s) { progress.Draw(s); };
    }
    // With --dedupe, each group is acted on as soon as the search has confirmed it.
    std::optional<DedupeRun> dedupe;
    GroupFound found;
    if (options.dedupe != DedupeAct::None) {
        dedupe.emplace(options, [] { return Interrupted(); });
        found = [&](const DuplicateGroup& group) { dedupe->GroupFound(group); };
    }
    SearchOutcome outcome = RunSearch(plan, zendrik::ProjectState, tick, std::chrono::milliseconds(200), found);
    if (showProgress)
        progress.Finish({SearchPhase::Finished, outcome.totals, outcome.elapsedSeconds});
    ReportProblems(outcome.problems);

    OutputBuffer out(stdout);
    RunResult result;
    result.incomplete = !outcome.problems.empty();
    if (dedupe)
        result.incomplete |= dedupe->Finish(out);
    else
        WriteResults(options.format, outcome.groups, outcome.totals, out);
    result.interrupted = Interrupted();
    result.pathMissing = !plan.missing.empty();
    result.writeFailed = !out.Flush();
    if (result.writeFailed)
        Complain(std::string("cannot write the results: ") + std::strerror(out.Error()));
    return ExitCodeOf(result);
}
