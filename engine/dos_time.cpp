/*
 * Breaks a moment into local calendar fields and shifts them into one 32-bit number, laid out so
 * that a later moment never gives a smaller unsigned value.
 */
#include "engine/dos_time.h"

namespace zendrik {

namespace {
constexpr uint32_t Pack(int year, int month, int day, int hour, int minute, int second)
{
    // For 1 January 1980 the date half is 0 | 1 << 5 | 1 = 0x21, which makes kFirst 0x00210000.
    const uint32_t date = uint32_t(year - 1980) << 9 | uint32_t(month) << 5 | uint32_t(day);
    const uint32_t time = uint32_t(hour) << 11 | uint32_t(minute) << 5 | uint32_t(second / 2);
    return date << 16 | time;
}
constexpr uint32_t kFirst = Pack(1980, 1, 1, 0, 0, 0);
constexpr uint32_t kLast = Pack(2107, 12, 31, 23, 59, 58);
}  // namespace

int32_t PackDosDateTime(std::time_t moment)
{
    std::tm local{};
    // Stays in force for years before 1980 and for a failed conversion of a moment not after 1970.
    uint32_t packed = kFirst;
    if (localtime_r(&moment, &local)) {
        const int year = local.tm_year + 1900;
        if (year > 2107)
            packed = kLast;
        else if (year >= 1980)
            packed = Pack(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec);
    } else if (moment > 0) {
        packed = kLast;  // too far ahead for the calendar
    }
    // From 2044 the year offset reaches 64 and sets the top bit, so the result is negative; date
    // order holds only when compared as unsigned.
    return static_cast<int32_t>(packed);
}

}  // namespace zendrik
