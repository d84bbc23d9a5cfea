#pragma once
// The few UTF-8 facts the language layer needs: texts are UTF-8 throughout,
// and widths in format texts count characters, not bytes.

#include <cstddef>
#include <string_view>

namespace zendrik::lang {

bool isValidUtf8(std::string_view text);
std::size_t codePointCount(std::string_view text);
// The first `count` characters of the text (all of it when shorter).
std::string_view codePointPrefix(std::string_view text, std::size_t count);

}  // namespace zendrik::lang
