#pragma once
#include <cstdint>
#include <ctime>

namespace zendrik {

// Packs a moment as an MS-DOS date/time in local time: the date in the high 16 bits, the
// time (2-second steps) in the low 16. Moments before 1980 or after 2107 are clamped to
// the first or last representable value.
int32_t PackDosDateTime(std::time_t moment);

}  // namespace zendrik
