#pragma once
// How the language list names its entries: language and country, in English for an
// English-speaking user; otherwise each language in its own words, since Qt's locale
// data names languages only in English and in themselves. An identifier without a
// known locale is shown as its number.

#include "language_manager.h"

#include <QLocale>
#include <QStringList>

namespace zendrik::lang {

QString languageDisplayName(LangId id, const QLocale& user = QLocale::system());

// The names of indexes 0 .. count-1, for the language drop-down.
QStringList languageDisplayNames(const LanguageManager& manager, const QLocale& user = QLocale::system());

}  // namespace zendrik::lang
