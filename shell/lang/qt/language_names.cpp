/*
 * Builds display names by turning an identifier into a locale name and asking QLocale for language
 * and country; the list keeps the manager's index order.
 */
#include "language_names.h"

#include "language_ids.h"

namespace zendrik::lang {

QString languageDisplayName(LangId id, const QLocale& user)
{
    const auto name = localeNameOfLanguageId(id);
    if (!name)
        return QString::number(id);
    const QLocale locale(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())));
    // QLocale falls back to the C locale for a name it does not know, so such an identifier is
    // shown as its number.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QString::number(id);
    // A "C" user locale counts as English.
    const bool english = user.language() == QLocale::English || user.language() == QLocale::C;
    if (english)
        return QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                             QLocale::territoryToString(locale.territory()));
    return QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), locale.nativeTerritoryName());
}

QStringList languageDisplayNames(const LanguageManager& manager, const QLocale& user)
{
    QStringList names;
    for (int i = 0; i < manager.languageCount(); ++i)
        names << languageDisplayName(manager.languageId(i), user);
    return names;
}

}  // namespace zendrik::lang
