#pragma once
// Qt's own texts (the standard buttons, the colour and file dialogs, the text boxes'
// context menus) in the interface language: loads Qt's translation of the current
// language and follows every switch. English, or a language Qt has no translation
// for, leaves Qt's texts English.

#include "base/lang/qt/language_notifier.h"

#include <QObject>
#include <QTranslator>

namespace zendrik::lang {

class QtTranslation : public QObject {
    Q_OBJECT
public:
    explicit QtTranslation(LanguageNotifier& notifier, QObject* parent = nullptr);
    ~QtTranslation() override;

private:
    void follow(LangId id);

    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace zendrik::lang
