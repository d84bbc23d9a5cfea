/*
 * Start-up runs in a fixed order: the language files are registered first, because the identifiers
 * they add are what chooseStartLanguage picks from, together with the installer's text, the stored
 * choice and the system's locale. The pick is then applied to the manager, and a load failure
 * becomes an error text.
 */
#include "base/lang/qt/setup_languages.h"

#include "base/lang/qt/lang_qt.h"
#include "base/lang/language_ids.h"

#include <QSettings>

namespace zendrik::lang {

LangId languageIdOfLocale(const QLocale& locale)
{
    return languageIdOfLocaleName(locale.name().toStdString());
}

LanguageSetup SetupLanguages(LanguageManager& manager, const std::filesystem::path& exeFolder, int storedLanguageId)
{
    manager.registerLanguageFiles(exeFolder / kLanguageFolder, kLanguageFileMask);
    std::vector<LangId> available;
    // Positions here equal the manager's indexes, so the chosen listIndex fits the drop-down
    // unchanged.
    for (int i = 0; i < manager.languageCount(); ++i)
        available.push_back(manager.languageId(i));
    // Left by the installer in the machine-wide scope; never written here.
    const QSettings machine(QSettings::SystemScope, QStringLiteral("Quorval"), QStringLiteral("Zendrik"));
    const auto setupLang = machine.value(QStringLiteral("SetupLang")).toString().toStdString();

    const auto start = chooseStartLanguage(available, setupLang, storedLanguageId,
                                           languageIdOfLocale(QLocale::system()));
    LanguageSetup setup{start.listIndex, std::nullopt, {}};
    try {
        manager.setCurrentLanguageId(start.languageId);
    } catch (const LangError& error) {
        setup.error = languageErrorText(error);
        // The index chosen above belongs to the language that failed to load, so it is looked up
        // again.
        setup.listIndex = manager.indexOfLanguageId(manager.currentLanguageId());
    }
    // A German first start stores what it got, which is English when loading failed.
    if (start.store)
        setup.store = manager.currentLanguageId();
    return setup;
}

}  // namespace zendrik::lang
