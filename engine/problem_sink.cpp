/*
 * Gathers problems behind one mutex and supplies their wording: a phrase per kind, the system's
 * text for an error number, or the message of a caught exception.
 */
#include "engine/problem_sink.h"

#include <array>
#include <cstring>
#include <exception>
#include <utility>

namespace zendrik {

namespace {

constexpr std::array<std::pair<ProblemKind, std::string_view>, 7> kWhat{{
    {ProblemKind::OpenFolder, "cannot list folder"},
    {ProblemKind::StatEntry, "cannot examine"},
    {ProblemKind::OpenFile, "cannot open"},
    {ProblemKind::ReadFile, "cannot read"},
    {ProblemKind::FileChanged, "changed while searched"},
    {ProblemKind::CompareRun, "comparison failed"},
    {ProblemKind::SearchPhase, "search failed"},
}};

}  // namespace

std::string_view ProblemWhat(ProblemKind kind)
{
    for (const auto& [k, text] : kWhat)
        if (k == kind)
            return text;
    // Reached only by a kind without a row in kWhat.
    return {};
}

void ProblemSink::Add(Problem problem)
{
    std::lock_guard hold(lock_);
    problems_.push_back(std::move(problem));
}

void ProblemSink::Add(std::string path, ProblemKind what, int error)
{
    // An error of 0 leaves the text empty; the other overload takes the lock.
    Add({std::move(path), what, error != 0 ? std::strerror(error) : std::string()});
}

std::vector<Problem> ProblemSink::All() const
{
    std::lock_guard hold(lock_);
    return problems_;
}

bool ProblemSink::Empty() const
{
    std::lock_guard hold(lock_);
    return problems_.empty();
}

std::string CurrentFailureText()
{
    try {
        // Rethrows the exception being handled to learn its type; with none being handled, this
        // calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace zendrik
