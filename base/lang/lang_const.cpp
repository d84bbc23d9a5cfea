/*
 * Looks constants up in the program-wide language manager; the formatting variant uses the current
 * text as its format.
 */
#include "base/lang/lang_const.h"

#include "base/lang/language_manager.h"

namespace zendrik::lang {

std::string LangConst(std::string_view name)
{
    return LanguageManager::instance().constant(name);
}

std::string LangConstFmt(std::string_view name, std::initializer_list<FormatArg> args)
{
    return formatText(LangConst(name), args);
}

}  // namespace zendrik::lang
