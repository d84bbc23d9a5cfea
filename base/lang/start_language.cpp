#include "base/lang/start_language.h"

#include <algorithm>

namespace zendrik::lang {
namespace {

constexpr LangId kGerman = 1031;

bool isAvailable(const std::vector<LangId>& available, LangId id)
{
    return std::find(available.begin(), available.end(), id) != available.end();
}

}  // namespace

StartLanguage chooseStartLanguage(const std::vector<LangId>& available, std::string_view setupLang,
                                  int storedLanguageId, LangId systemLanguageId)
{
    StartLanguage start{kBuiltInLanguageId, 0, std::nullopt};
    if (storedLanguageId != kNoLanguageChosen) {
        start.languageId = storedLanguageId;
    } else if (foldCase(setupLang).find("german") != std::string::npos) {
        // The installer ran in German: keep that, as far as a German file allows.
        start.languageId = isAvailable(available, kGerman) ? kGerman : kBuiltInLanguageId;
        start.store = start.languageId;
    } else {
        start.languageId = systemLanguageId;
    }
    // The last entry with the wanted identifier is selected; without one, English.
    for (std::size_t i = 0; i < available.size(); ++i) {
        if (available[i] == start.languageId)
            start.listIndex = static_cast<int>(i);
    }
    return start;
}

}  // namespace zendrik::lang
