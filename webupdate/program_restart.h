#pragma once

#include <filesystem>

namespace zendrik::update {

// Starts a program file directly (no shell), without arguments, with its own
// folder as the working folder and this process's environment. False when it
// could not be started.
bool StartProgram(const std::filesystem::path& program);

}  // namespace zendrik::update
