#pragma once
// LangConst and LangConstFmt for Qt code, which shows QString, and the text that
// reports a failure of the language layer.

#include "base/lang/lang_const.h"
#include "base/lang/lang_error.h"

#include <QFile>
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

// The failure's reason, after the name of the language file it is about.
inline QString languageErrorText(const LangError& error)
{
    const auto* fileError = dynamic_cast<const LanguageFileError*>(&error);
    const QString reason = QString::fromStdString(error.what());
    return fileError ? QFile::decodeName(fileError->file().native().c_str()) + QLatin1Char('\n') + reason : reason;
}

}  // namespace zendrik::lang
