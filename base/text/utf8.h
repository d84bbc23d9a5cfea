#pragma once
// UTF-8 as every part of the program reads it: one decoder, and what is built on it.

#include <cstddef>
#include <string_view>

namespace zendrik {

// Decodes one UTF-8 sequence at text[i] into cp; returns its length, or 0 when the bytes there
// are not a valid, shortest-form sequence of a Unicode scalar value.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp);

// Overlong forms, surrogates, values past U+10FFFF and cut-short sequences are not UTF-8.
bool IsValidUtf8(std::string_view text);

// Characters in valid UTF-8 text (widths in format texts count characters, not bytes).
size_t CodePointCount(std::string_view text);
// The first `count` characters of valid UTF-8 text (all of it when shorter).
std::string_view CodePointPrefix(std::string_view text, size_t count);

}  // namespace zendrik
