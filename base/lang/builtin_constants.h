#pragma once
// The built-in English texts of every language constant. The table fixes which
// constants exist: a language file can replace their texts but not add names.

#include <span>
#include <string_view>

namespace zendrik::lang {

struct BuiltInConstant {
    std::string_view name;
    std::string_view text;
};

std::span<const BuiltInConstant> builtInConstants();

}  // namespace zendrik::lang
