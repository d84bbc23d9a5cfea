#pragma once
// The error log's texts of a removal: what happened, then the full path in quotes as the screen
// shows it.

#include <string>

namespace zendrik::results {

// A file that could not be removed, with the reason when one is known.
std::string RemovalFailedText(const std::string& path, const std::string& reason);
// "Delete Selected File" on the last file of its group while last-file protection is on.
std::string LastFileProtectedText(const std::string& path);

}  // namespace zendrik::results
