#pragma once
// How the language list names its entries: each language and country in its own words
// ("Deutsch (Deutschland)"), whatever the user's own language, so that every user finds theirs.
// An identifier without a known locale is shown as its number.

#include "base/lang/language_manager.h"

#include <QLocale>
#include <QStringList>

namespace zendrik::lang {

QString languageDisplayName(LangId id);

// The names of indexes 0 .. count-1, for the language drop-down.
QStringList languageDisplayNames(const LanguageManager& manager);

}  // namespace zendrik::lang
