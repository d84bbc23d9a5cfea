#pragma once
// Language identifiers are the 16-bit Windows numbers the language files carry
// (1033 English (United States), 1031 German). This table ties them to locale names
// so that the system's locale can be matched and a language can be named.

#include "base/lang/language_file.h"

#include <optional>
#include <string_view>

namespace zendrik::lang {

// "de-DE" for 1031; nothing for an identifier the table does not hold.
std::optional<std::string_view> localeNameOfLanguageId(LangId id);

// The identifier of a locale name such as "de_AT", "de-AT" or "de": the exact
// language and country when known, else the language's main identifier; 1033 for
// the "C" and "POSIX" locales; 0 when the language is unknown.
LangId languageIdOfLocaleName(std::string_view name);

}  // namespace zendrik::lang
