#pragma once
// The error log's text for a file a removal could not take: what happened, then the full path
// in quotes as the screen shows it, then the reason.

#include <string>

namespace zendrik::results {

// A file that could not be removed, with the reason when one is known.
std::string RemovalFailedText(const std::string& path, const std::string& reason);
}  // namespace zendrik::results
