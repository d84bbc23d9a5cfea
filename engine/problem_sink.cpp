#include "engine/problem_sink.h"

#include <array>
#include <cstring>
#include <exception>
#include <utility>

namespace zendrik {

namespace {

constexpr std::array<std::pair<TProblemKind, std::string_view>, 7> kWhat{{
    {TProblemKind::OpenFolder, "cannot list folder"},
    {TProblemKind::StatEntry, "cannot examine"},
    {TProblemKind::OpenFile, "cannot open"},
    {TProblemKind::ReadFile, "cannot read"},
    {TProblemKind::FileChanged, "changed while searched"},
    {TProblemKind::CompareRun, "comparison failed"},
    {TProblemKind::SearchPhase, "search failed"},
}};

}  // namespace

std::string_view ProblemWhat(TProblemKind kind)
{
    for (const auto& [k, text] : kWhat)
        if (k == kind)
            return text;
    return {};
}

void TProblemSink::Add(TProblem problem)
{
    std::lock_guard hold(lock_);
    problems_.push_back(std::move(problem));
}

void TProblemSink::Add(std::string path, TProblemKind what, int error)
{
    Add({std::move(path), what, error != 0 ? std::strerror(error) : std::string()});
}

std::vector<TProblem> TProblemSink::All() const
{
    std::lock_guard hold(lock_);
    return problems_;
}

bool TProblemSink::Empty() const
{
    std::lock_guard hold(lock_);
    return problems_.empty();
}

std::string CurrentFailureText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace zendrik
