/*
 * Turns byte counts and plain counts into text, building the digits independently of the locale
 * and inserting the caller's marks afterwards.
 */
#include "engine/number_format.h"

#include <array>
#include <charconv>
#include <string_view>

namespace zendrik {

std::string FormatByteSize(int64_t size, const NumberMarks& marks)
{
    static constexpr std::array<std::string_view, 5> kUnits{"Byte", "KB", "MB", "GB", "TB"};
    if (size < 0)
        return {};
    if (size < 1024)
        return std::to_string(size) + " " + std::string(kUnits[0]);
    double x = double(size);
    size_t unit = 0;
    while (x >= 1024 && unit + 1 < kUnits.size()) {
        x /= 1024;
        ++unit;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
    std::string number(buffer, written.ptr);
    // Two decimals guarantee a point, where the stripping stops at the latest: 10240 bytes give
    // "10.00", then "10.", then "10", never "1".
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    if (const size_t point = number.find('.'); point != std::string::npos)
        number.replace(point, 1, marks.decimal);
    return number + " " + std::string(kUnits[unit]);
}

std::string FormatCount(int64_t count, const NumberMarks& marks)
{
    // Negating as unsigned also works for the lowest int64_t, whose magnitude no int64_t can hold.
    const std::string digits = std::to_string(count < 0 ? 0 - uint64_t(count) : uint64_t(count));
    std::string out = count < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A mark goes in where a multiple of three digits remains: for 1234567 at i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += marks.thousands;
        out += digits[i];
    }
    return out;
}

}  // namespace zendrik
