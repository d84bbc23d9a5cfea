/*
 * Formats sizes and counts for the screen, asking for the language's marks again on each call, so
 * none are kept here.
 */
#include "results/core/shown_numbers.h"

#include "base/lang/lang_const.h"

namespace zendrik {

NumberMarks ScreenNumberMarks()
{
    return {lang::LangConst("CONST_DecimalMark"), lang::LangConst("CONST_ThousandsMark")};
}

std::string ShownByteSize(int64_t size)
{
    return FormatByteSize(size, ScreenNumberMarks());
}

std::string ShownCount(int64_t count)
{
    return FormatCount(count, ScreenNumberMarks());
}

}  // namespace zendrik
