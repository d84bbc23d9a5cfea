/*
 * Applies the current language once on construction, then runs the same step again on each change
 * signal; installed_ records whether the translator is registered with the application and so has
 * to be removed.
 */
#include "base/lang/qt/qt_translation.h"

#include "base/lang/language_ids.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace zendrik::lang {

QtTranslation::QtTranslation(LanguageNotifier& notifier, QObject* parent) : QObject(parent)
{
    connect(&notifier, &LanguageNotifier::languageChanged, this, &QtTranslation::follow);
    follow(notifier.manager().currentLanguageId());
}

QtTranslation::~QtTranslation()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

void QtTranslation::follow(LangId id)
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    // Cleared before the early return, so that English or an unknown identifier leaves the
    // destructor nothing to remove.
    installed_ = false;
    const auto name = localeNameOfLanguageId(id);
    if (id == kBuiltInLanguageId || !name)
        return;
    const QLocale locale(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())));
    if (translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

}  // namespace zendrik::lang
