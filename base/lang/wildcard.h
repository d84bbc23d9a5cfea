#pragma once
// File masks and ignore masks: "*" stands for any run of characters, "?" for one byte;
// letters compare without regard to case, as file masks do on Windows.

#include <string_view>

namespace zendrik::lang {

bool wildcardMatch(std::string_view mask, std::string_view text);

}  // namespace zendrik::lang
