#pragma once
// Decodes gzip-encoded HTTP bodies (one or more gzip members, RFC 1952).

#include <filesystem>
#include <string>

namespace zendrik::update {

// Both throw std::runtime_error with the message for the request's error.
std::string gunzipString(const std::string& body);
// Writes the decoded content of In into Out (created or truncated).
void gunzipFile(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace zendrik::update
