#pragma once
// The translatable texts of one window. The window registers each text once, under
// a number that never changes: a widget's property ("text", "toolTip", "title",
// "windowTitle", "placeholderText", ...) or an item's text (a combo box entry, a tab,
// a tool box page, a list entry, a tree header column). A language file holds the
// window's texts in its own section, "[<section>]", as "00000001=text" lines.
//
// Registering takes the widget's present text as the English one and shows the
// current language's text at once, so a window created after a switch is translated
// too. On every switch the texts the file names are replaced, the others stay as
// they are, and English puts back every English text.
//
// Texts whose path, "<objectName>.<property>" or "<objectName>.items[<index>]",
// matches an ignore mask are never translated (masks as in wildcardMatch).

#include "base/lang/qt/language_notifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace zendrik::lang {

class LanguageController : public QObject {
    Q_OBJECT
public:
    LanguageController(QWidget* window, QString section, QStringList ignoreMasks = {},
                       LanguageNotifier& notifier = LanguageNotifier::instance());

    // false when an ignore mask excludes the text. A number below 1 or already used, an
    // unknown property or an item that does not exist raises std::invalid_argument.
    bool addProperty(int number, QObject* object, const char* property);
    bool addItem(int number, QObject* object, int index);

    const QString& section() const { return section_; }

    // The window's English texts as a language file section, for translators.
    QString sectionTemplate() const;

public slots:
    void translate();

private:
    struct Text {
        int number;
        QPointer<QObject> object;
        QByteArray property;  // empty for an item
        int index;
        QString english;
    };

    bool add(Text text, const QString& path);
    static void show(const Text& text, const QString& value);

    QString section_;
    QStringList ignoreMasks_;
    LanguageManager& manager_;
    std::vector<Text> texts_;
};

// The main window's masks: storage, version, font, identifier and media player
// values and the captions of its pages are never translated.
const QStringList& mainWindowIgnoreMasks();

}  // namespace zendrik::lang
