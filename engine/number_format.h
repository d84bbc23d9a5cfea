#pragma once
// Numbers as the program shows them: byte counts with a unit, counts with thousands separators.

#include <cstdint>
#include <string>

namespace zendrik {

// Byte, KB, MB, GB or TB: whole bytes below 1024, else up to two decimals with trailing zeros
// dropped ("1.5 KB", "1024 KB" for 1048575). Sizes of 1024 TB and more stay in TB. Negative
// sizes give an empty text.
std::string FormatByteSize(int64_t size);

// Thousands separated by commas: 1234567 gives "1,234,567".
std::string FormatCount(int64_t count);

}  // namespace zendrik
