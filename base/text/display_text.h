#pragma once
// Path bytes turned into text for a person to read.

#include <cstddef>
#include <string>
#include <string_view>

namespace zendrik {

// Valid UTF-8 stays as it is; control characters and bytes that are not valid UTF-8 become
// visible escapes such as \x0A and \xFF, so a name can never move the cursor or recolour the
// terminal.
std::string DisplayName(std::string_view bytes);

// Characters of DisplayName(bytes), counted without building it: an escaped byte counts as the
// four characters of its escape, as a person reads it.
size_t DisplayLength(std::string_view bytes);

// The last characters of a display text that fit into `cells` terminal columns, led by "..."
// when anything was cut.
std::string KeepTail(std::string_view text, size_t cells);

// Terminal columns taken by a display text.
size_t DisplayCells(std::string_view text);

}  // namespace zendrik
