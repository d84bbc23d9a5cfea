#pragma once
// The texts that code builds: LangConst("CONST_FileName") gives the current text of a
// named constant, LangConstFmt("CONST_Copying_x_of_y_Files", {3, 10}) formats it.
// Both read the program's language manager and may be called from any thread.

#include "base/lang/format_text.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zendrik::lang {

std::string LangConst(std::string_view name);  // LangError for a name not in the table
std::string LangConstFmt(std::string_view name, std::initializer_list<FormatArg> args);  // and FormatError

}  // namespace zendrik::lang
