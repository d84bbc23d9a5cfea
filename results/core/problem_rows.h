#pragma once
// The rows a search's problems become in the error log, in the current language.

#include <string>

#include "problem_sink.h"

namespace zendrik::results {

// The "Type" of every row of a search problem.
std::string SearchProblemSubject();

// What failed, the path in double quotes as it reads on the screen (bytes that are not UTF-8
// shown as escapes such as \xFF), and the system's reason.
std::string SearchProblemText(const TProblem& problem);

}  // namespace zendrik::results
