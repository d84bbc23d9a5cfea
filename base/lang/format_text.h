#pragma once
// Formatting of the language constants' texts. The texts come from language files,
// so a format is outside input: every argument carries its type, and a format that
// does not fit its arguments raises FormatError instead of reading past them.
//
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type, where index,
// width and precision are decimal numbers or "*" (taken from the next argument).
// Types: "d" (integer; the precision is the least number of digits), "u" (unsigned
// integer), "x" (upper-case hexadecimal), "s" (text; the precision is the most
// characters shown). Width pads with blanks, on the left unless "-" is given.
// "%%" is a percent sign. An explicit index makes the following specifiers go on
// from the argument after it.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace zendrik::lang {

class FormatArg {
public:
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T value)  // NOLINT: implicit, so calls read LangConstFmt("...", {3, 10})
        : value_(toInteger(value))
    {
    }
    FormatArg(std::string text) : value_(std::move(text)) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const char* text) : value_(std::string(text)) {}

    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value_); }
    const std::string* text() const { return std::get_if<std::string>(&value_); }

private:
    template <typename T>
    static std::int64_t toInteger(T value)
    {
        if (!std::in_range<std::int64_t>(value))
            throw std::out_of_range("format argument does not fit in 64 bits");
        return static_cast<std::int64_t>(value);
    }

    std::variant<std::int64_t, std::string> value_;
};

std::string formatText(std::string_view format, std::span<const FormatArg> args);
inline std::string formatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    return formatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace zendrik::lang
