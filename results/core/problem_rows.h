#pragma once
// The rows a search's problems become in the error log, in the current language.

#include <cstddef>
#include <string>

#include "engine/problem_sink.h"

namespace zendrik::results {

// The "Type" of every row of a search problem.
std::string SearchProblemSubject();

// What the progress and results pages say of a search's problems, a link to the log: how many
// places could not be read. Empty for none.
std::string UnreadPlacesText(size_t count);

// What failed, the path in double quotes as it reads on the screen (bytes that are not UTF-8
// shown as escapes such as \xFF), and the system's reason.
std::string SearchProblemText(const Problem& problem);

}  // namespace zendrik::results
