#pragma once
// The texts the result tree shows, derived from a node when they are asked for; path bytes
// come out in their display form.

#include <cstdint>
#include <optional>
#include <string>

#include "results/core/result_tree.h"

namespace zendrik {

// "3 Files (1.5 KB each), total group size: 4.5 KB" with the live child count.
std::string GroupHeaderText(const GroupNode& group);

// Name, folder and size lines of a file node; empty for a group node or a node without record.
std::string NodeHintText(const ResultNode& node);

// A packed DOS date and time taken apart.
struct DosMoment {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool IsMidnight() const { return hour == 0 && minute == 0 && second == 0; }
    bool operator==(const DosMoment&) const = default;
};

// Null when the fields are no calendar moment (a month 13, a 31st of April).
std::optional<DosMoment> UnpackDosDateTime(int32_t packed);

}  // namespace zendrik
