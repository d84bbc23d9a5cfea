/*
 * Turns a language identifier into a label in that language's own words by way of its locale name,
 * and lists the labels in the manager's index order.
 */
#include "base/lang/qt/language_names.h"

#include "base/lang/language_ids.h"

namespace zendrik::lang {

QString languageDisplayName(LangId id)
{
    const auto name = localeNameOfLanguageId(id);
    if (!name)
        return QString::number(id);
    const QLocale locale(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())));
    // QLocale falls back to the C locale for a name it cannot interpret, so the number is shown
    // here too.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QString::number(id);
    return QStringLiteral("%1 (%2)").arg(locale.nativeLanguageName(), locale.nativeTerritoryName());
}

QStringList languageDisplayNames(const LanguageManager& manager)
{
    QStringList names;
    for (int i = 0; i < manager.languageCount(); ++i)
        names << languageDisplayName(manager.languageId(i));
    return names;
}

}  // namespace zendrik::lang
