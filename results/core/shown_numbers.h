#pragma once
// Numbers as the windows show them: in the marks of the interface language (its constants
// CONST_DecimalMark and CONST_ThousandsMark), the same under every locale of the process.

#include <cstdint>
#include <string>

#include "engine/number_format.h"

namespace zendrik {

NumberMarks ScreenNumberMarks();
std::string ShownByteSize(int64_t size);
std::string ShownCount(int64_t count);

}  // namespace zendrik
