#pragma once
#include <cstddef>
#include <string_view>

namespace zendrik {

// Decodes one UTF-8 sequence at text[i] into cp; returns its length, or 0 when the bytes there
// are not a valid, shortest-form sequence of a Unicode scalar value.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp);

}  // namespace zendrik
