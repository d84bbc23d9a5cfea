/*
 * Splits a count of seconds into hours, minutes and seconds by division and remainder: 3725 gives
 * "01:02:05".
 */
#include "engine/elapsed_time.h"

#include <cinttypes>
#include <cstdio>

namespace zendrik {

std::string FormatElapsedTime(int64_t seconds)
{
    if (seconds < 0)
        return {};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return buffer;
}

}  // namespace zendrik
