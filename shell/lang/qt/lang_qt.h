#pragma once
// LangConst and LangConstFmt for Qt code, which shows QString.

#include "lang_const.h"

#include <QString>

namespace zendrik::lang {

inline QString qLangConst(std::string_view name)
{
    return QString::fromStdString(LangConst(name));
}

inline QString qLangConstFmt(std::string_view name, std::initializer_list<FormatArg> args)
{
    return QString::fromStdString(LangConstFmt(name, args));
}

}  // namespace zendrik::lang
