#pragma once
// Path bytes as a window shows them: valid UTF-8 as it is, other bytes and control characters
// as escapes such as \xFF. Only for reading; the bytes themselves are what the program acts on.

#include "base/text/display_text.h"

#include <QString>

#include <string_view>

namespace zendrik::results {

inline QString ShownPath(std::string_view bytes)
{
    return QString::fromStdString(DisplayName(bytes));
}

}  // namespace zendrik::results
