#pragma once
// The interface language at start: registers the language files beside the program,
// reads the installer's "SetupLang" from the system-wide settings and the system's
// language, and sets the language that chooseStartLanguage picks.

#include "base/lang/language_manager.h"
#include "base/lang/start_language.h"

#include <QLocale>
#include <QString>

#include <filesystem>
#include <optional>

namespace zendrik::lang {

struct LanguageSetup {
    int listIndex = 0;            // select this entry of the language drop-down
    std::optional<LangId> store;  // write "LanguageID" := this
    QString error;                // a language file that failed to load, named; English is shown then
};

// exeFolder: the program's folder; its "data/lang/" holds the language files.
// storedLanguageId: "LanguageID" from the user's settings, kNoLanguageChosen when none.
LanguageSetup SetupLanguages(LanguageManager& manager, const std::filesystem::path& exeFolder, int storedLanguageId);

// The identifier of a locale's language (1033 for the "C" locale, 0 when unknown).
LangId languageIdOfLocale(const QLocale& locale);

}  // namespace zendrik::lang
