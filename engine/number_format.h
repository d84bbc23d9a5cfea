#pragma once
// Numbers as the program shows them: byte counts with a unit, counts with thousands separators.
// They are written in the marks given, whatever the locale of the process says.

#include <cstdint>
#include <string>

namespace zendrik {

// The marks a language writes numbers with.
struct NumberMarks {
    std::string decimal = ".";
    std::string thousands = ",";
};

// Byte, KB, MB, GB or TB: whole bytes below 1024, else up to two decimals with trailing zeros
// dropped ("1.5 KB", "1024 KB" for 1048575). Sizes of 1024 TB and more stay in TB. Negative
// sizes give an empty text.
std::string FormatByteSize(int64_t size, const NumberMarks& marks = {});

// Thousands separated: 1234567 gives "1,234,567".
std::string FormatCount(int64_t count, const NumberMarks& marks = {});

}  // namespace zendrik
