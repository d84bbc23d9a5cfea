#pragma once
// Elapsed time as the progress shows it.

#include <cstdint>
#include <string>

namespace zendrik {

// hh:mm:ss with at least two digits each (more for the hours when needed: 360000 gives
// "100:00:00"); empty for a negative number of seconds.
std::string FormatElapsedTime(int64_t seconds);

}  // namespace zendrik
