#pragma once
// Whether a text is a mail address the mail script can send to: a local part of
// atoms or quoted text, an at sign and at least two domain labels of letters,
// digits and inner hyphens.

#include <string_view>

namespace zendrik::update {

// The text is taken byte by byte (UTF-8 bytes above 127 count as atom characters
// in the local part). No control character (below 32, or 127) passes in any
// part, so nothing can break a line of the mail's headers.
bool IsValidMailAddress(std::string_view address);

}  // namespace zendrik::update
