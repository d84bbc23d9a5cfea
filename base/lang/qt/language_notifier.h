#pragma once
// The language manager's change signal as a Qt signal. Windows connect to it to
// build their texts again; a receiver on another thread gets it queued, so a switch
// never touches a widget from the wrong thread.

#include "base/lang/language_manager.h"

#include <QObject>

namespace zendrik::lang {

class LanguageNotifier : public QObject {
    Q_OBJECT
public:
    explicit LanguageNotifier(LanguageManager& manager, QObject* parent = nullptr);

    // The notifier of the program's language manager.
    static LanguageNotifier& instance();

    LanguageManager& manager() const { return manager_; }

signals:
    void languageChanged(int languageId);

private:
    LanguageManager& manager_;
    LanguageManager::Subscription subscription_;
};

}  // namespace zendrik::lang
