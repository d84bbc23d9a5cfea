#pragma once
// Starting a program that lives on by itself, with its arguments as bytes: a path that is not
// UTF-8 reaches it unchanged, and nothing passes through a shell.

#include <string>
#include <vector>

namespace zendrik::results {

// Runs argv[0] (searched in PATH unless it holds a "/") with these arguments in a new session,
// not as a child of this process. An empty text once the program runs, else why it could not.
std::string SpawnDetached(const std::vector<std::string>& argv);

}  // namespace zendrik::results
