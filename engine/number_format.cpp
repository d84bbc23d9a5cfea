/*
 * Formats byte sizes and counts as text for display, without grouping the digits of sizes.
 */
#include "number_format.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace zendrik {

std::string FormatByteSize(int64_t size)
{
    static constexpr std::array<std::string_view, 5> kUnits{"Byte", "KB", "MB", "GB", "TB"};
    if (size < 0)
        return {};
    if (size < 1024)
        return std::to_string(size) + " " + std::string(kUnits[0]);
    double x = double(size);
    size_t unit = 0;
    // The unit is chosen before rounding, so 1048575 stays at 1023.999 KB and prints as 1024.
    while (x >= 1024 && unit + 1 < kUnits.size()) {
        x /= 1024;
        ++unit;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", x);
    std::string number = buffer;
    // The decimal point stops this loop, so 10.00 becomes "10." and then "10", not "1".
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number + " " + std::string(kUnits[unit]);
}

std::string FormatCount(int64_t count)
{
    // Negating as unsigned also holds for the lowest int64_t, whose positive value does not fit.
    const std::string digits = std::to_string(count < 0 ? 0 - uint64_t(count) : uint64_t(count));
    std::string out = count < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace zendrik
