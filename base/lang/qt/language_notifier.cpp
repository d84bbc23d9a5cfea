/*
 * Subscribes to the manager on construction and passes each change on as a Qt signal; one shared
 * instance serves the program's manager.
 */
#include "base/lang/qt/language_notifier.h"

namespace zendrik::lang {

LanguageNotifier::LanguageNotifier(LanguageManager& manager, QObject* parent)
    : QObject(parent),
      manager_(manager),
      subscription_(manager.subscribe([this](LangId id) { emit languageChanged(id); }))
{
}

LanguageNotifier& LanguageNotifier::instance()
{
    static LanguageNotifier notifier(LanguageManager::instance());
    return notifier;
}

}  // namespace zendrik::lang
