#pragma once
// Entry time stamps: local time as days since 30 December 1899, the fraction
// being the time of day.

#include <ctime>
#include <optional>

namespace zendrik::update {

double packageTimeFromUnix(std::time_t t);
// The stamp put on an extracted file: cut to the two seconds a DOS date-time
// resolves and read as local time. Nothing for stamps a DOS date-time cannot hold.
std::optional<std::time_t> unixFromPackageTime(double days);

}  // namespace zendrik::update
