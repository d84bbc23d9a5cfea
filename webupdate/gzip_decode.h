#pragma once
// Decodes gzip-encoded HTTP bodies (one or more gzip members, RFC 1952).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace zendrik::update {

// Called after every DecodeProgressStep decoded bytes, with the decoded size so
// far, so that the owner of a request can stop a long decoding by throwing.
using DecodeProgress = std::function<void(uint64_t decoded)>;
inline constexpr uint64_t DecodeProgressStep = 1024 * 1024;

// A decoded size beyond the limit, found before it is stored; its message is the range error.
struct DecodedTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Both throw std::runtime_error with the message for the request's error, and
// DecodedTooLarge for a body that would pass Limit.
std::string gunzipString(const std::string& body, uint64_t limit, const DecodeProgress& progress);
// Writes the decoded content of In into Out (created or truncated).
void gunzipFile(const std::filesystem::path& in, const std::filesystem::path& out, uint64_t limit,
                const DecodeProgress& progress);

}  // namespace zendrik::update
