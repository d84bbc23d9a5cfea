#include "webupdate/package_time.h"

#include <cmath>

namespace zendrik::update {
namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDays = 25569.0;
constexpr int SecondsPerDay = 86400;

// Proleptic Gregorian calendar: days since 1970-01-01 to a date.
void civilFromDays(long long z, int& y, unsigned& m, unsigned& d)
{
    // Moves the origin to 1 March of year 0, so that a leap day ends its year: z = 0 becomes
    // 719468, giving era 4, doy 306 and so 1 January 1970.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

}  // namespace

double packageTimeFromUnix(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    // The wall-clock reading, counted as if it were UTC.
    const long long wall = static_cast<long long>(t) + local.tm_gmtoff;
    return UnixEpochDays + static_cast<double>(wall) / SecondsPerDay;
}

std::optional<std::time_t> unixFromPackageTime(double days)
{
    if (!std::isfinite(days))
        return std::nullopt;
    // Rounding to the millisecond keeps a fraction stored just below a whole second from being
    // floored to the second before.
    const double wallSeconds = std::round((days - UnixEpochDays) * SecondsPerDay * 1000.0) / 1000.0;
    if (std::fabs(wallSeconds) > 1e12)
        return std::nullopt;
    long long wall = static_cast<long long>(std::floor(wallSeconds));
    // Rounds towards minus infinity: wall = -1 gives day -1 and second 86399.
    const long long day = (wall >= 0 ? wall : wall - (SecondsPerDay - 1)) / SecondsPerDay;
    const long long secondOfDay = wall - day * SecondsPerDay;
    int year;
    unsigned month, dayOfMonth;
    civilFromDays(day, year, month, dayOfMonth);
    if (year < 1980 || year > 2107)
        return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = static_cast<int>(month) - 1;
    local.tm_mday = static_cast<int>(dayOfMonth);
    local.tm_hour = static_cast<int>(secondOfDay / 3600);
    local.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    local.tm_sec = static_cast<int>(secondOfDay % 60) / 2 * 2;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return t;
}

}  // namespace zendrik::update
