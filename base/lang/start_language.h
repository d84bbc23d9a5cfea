#pragma once
// The interface language at start: the stored choice, or on a first start the
// installer's hint or the system's language.

#include "base/lang/language_file.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zendrik::lang {

// "LanguageID" when the user has not chosen a language yet.
constexpr int kNoLanguageChosen = -1;

struct StartLanguage {
    LangId languageId;            // set the language to this (English when it has no file)
    int listIndex;                // the entry to select in the language list
    std::optional<LangId> store;  // write "LanguageID" := this, on a German first start only
};

// available: the identifiers of the language list, index 0 English.
// setupLang: the installer's "SetupLang" text, empty when missing.
// storedLanguageId: the stored "LanguageID", kNoLanguageChosen when none.
// systemLanguageId: the identifier of the system's language.
StartLanguage chooseStartLanguage(const std::vector<LangId>& available, std::string_view setupLang,
                                  int storedLanguageId, LangId systemLanguageId);

}  // namespace zendrik::lang
