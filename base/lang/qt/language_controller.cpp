/*
 * Keeps the texts of one window in the current language for as long as the window exists. Each
 * text is registered once with a number and the widget property or item it belongs to; its value
 * at that moment is kept as the English original, so registration must come while the widget still
 * shows English. After that the notifier's languageChanged signal runs translate(), which shows
 * the section's text for each number or puts the English back. The same list also yields the
 * window's section in language-file form.
 */
#include "base/lang/qt/language_controller.h"

#include "base/lang/language_file.h"
#include "base/lang/wildcard.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace zendrik::lang {
namespace {

// How the texts of a kind of widget's items are counted, read and written.
struct ItemAccess {
    const QMetaObject* type;
    int (*count)(QObject*);
    QString (*get)(QObject*, int);
    void (*set)(QObject*, int, const QString&);
};

// Unchecked cast: it holds because the table's functions are called only for objects whose class
// itemAccess() has matched.
template <typename W>
W* as(QObject* object)
{
    return static_cast<W*>(object);
}

// For a tree widget the items are the header's columns, not its rows. The lambdas capture nothing,
// which lets them convert to plain function pointers.
const ItemAccess kItemAccess[] = {
    {&QComboBox::staticMetaObject, [](QObject* o) { return as<QComboBox>(o)->count(); },
     [](QObject* o, int i) { return as<QComboBox>(o)->itemText(i); },
     [](QObject* o, int i, const QString& t) { as<QComboBox>(o)->setItemText(i, t); }},
    {&QTabWidget::staticMetaObject, [](QObject* o) { return as<QTabWidget>(o)->count(); },
     [](QObject* o, int i) { return as<QTabWidget>(o)->tabText(i); },
     [](QObject* o, int i, const QString& t) { as<QTabWidget>(o)->setTabText(i, t); }},
    {&QToolBox::staticMetaObject, [](QObject* o) { return as<QToolBox>(o)->count(); },
     [](QObject* o, int i) { return as<QToolBox>(o)->itemText(i); },
     [](QObject* o, int i, const QString& t) { as<QToolBox>(o)->setItemText(i, t); }},
    {&QListWidget::staticMetaObject, [](QObject* o) { return as<QListWidget>(o)->count(); },
     [](QObject* o, int i) { return as<QListWidget>(o)->item(i)->text(); },
     [](QObject* o, int i, const QString& t) { as<QListWidget>(o)->item(i)->setText(t); }},
    {&QTreeWidget::staticMetaObject, [](QObject* o) { return as<QTreeWidget>(o)->columnCount(); },
     [](QObject* o, int i) { return as<QTreeWidget>(o)->headerItem()->text(i); },
     [](QObject* o, int i, const QString& t) { as<QTreeWidget>(o)->headerItem()->setText(i, t); }},
};

const ItemAccess* itemAccess(const QObject* object)
{
    const auto it = std::find_if(std::begin(kItemAccess), std::end(kItemAccess),
                                 [&](const ItemAccess& a) { return object->metaObject()->inherits(a.type); });
    return it == std::end(kItemAccess) ? nullptr : it;
}

}  // namespace

LanguageController::LanguageController(QWidget* window, QString section, QStringList ignoreMasks,
                                       LanguageNotifier& notifier)
    : QObject(window),
      section_(std::move(section)),
      ignoreMasks_(std::move(ignoreMasks)),
      manager_(notifier.manager())
{
    connect(&notifier, &LanguageNotifier::languageChanged, this, &LanguageController::translate);
}

bool LanguageController::addProperty(int number, QObject* object, const char* property)
{
    if (!object)
        throw std::invalid_argument("no object for text " + std::to_string(number));
    const auto value = object->property(property);
    // A missing property gives an invalid variant, so a misspelt name is refused here as well.
    if (value.typeId() != QMetaType::QString)
        throw std::invalid_argument(object->objectName().toStdString() + " has no text property " + property);
    // Index -1 stands for no item; show() tells the two kinds apart by whether the property name
    // is empty.
    return add({number, object, property, -1, value.toString()},
               object->objectName() + QLatin1Char('.') + QString::fromLatin1(property));
}

bool LanguageController::addItem(int number, QObject* object, int index)
{
    const auto* access = object ? itemAccess(object) : nullptr;
    if (!access || index < 0 || index >= access->count(object))
        throw std::invalid_argument("no item " + std::to_string(index) + " for text " + std::to_string(number));
    return add({number, object, {}, index, access->get(object, index)},
               object->objectName() + QStringLiteral(".items[%1]").arg(index));
}

bool LanguageController::add(Text text, const QString& path)
{
    // Tested before the masks, so a bad number raises even for an ignored text. An ignored text is
    // not stored and its number stays free.
    const bool used = std::any_of(texts_.begin(), texts_.end(), [&](const Text& t) { return t.number == text.number; });
    if (text.number < 1 || used)
        throw std::invalid_argument("text number " + std::to_string(text.number) + " is not free in " +
                                    section_.toStdString());
    const auto name = path.toStdString();
    if (std::any_of(ignoreMasks_.begin(), ignoreMasks_.end(),
                    [&](const QString& mask) { return wildcardMatch(mask.toStdString(), name); }))
        return false;
    // Covers a text added while another language is already current: it is shown now instead of at
    // the next switch. The English value already sits in text and is not lost.
    if (const auto translated = manager_.windowTexts(section_.toStdString())) {
        if (const auto it = translated->find(text.number); it != translated->end())
            show(text, QString::fromStdString(it->second));
    }
    texts_.push_back(std::move(text));
    return true;
}

void LanguageController::show(const Text& text, const QString& value)
{
    if (!text.object)
        return;  // the widget has gone before its window
    // addItem() stored the object only after itemAccess() found an entry for it, so the pointer
    // here is not null.
    if (text.property.isEmpty())
        itemAccess(text.object)->set(text.object, text.index, value);
    else
        text.object->setProperty(text.property.constData(), value);
}

void LanguageController::translate()
{
    const auto translated = manager_.windowTexts(section_.toStdString());
    for (const auto& text : texts_) {
        // No map means English is current. With a map that lacks the number, the widget keeps what
        // it shows.
        if (!translated) {
            show(text, text.english);
        } else if (const auto it = translated->find(text.number); it != translated->end()) {
            show(text, QString::fromStdString(it->second));
        }
    }
}

QString LanguageController::sectionTemplate() const
{
    auto sorted = texts_;
    std::sort(sorted.begin(), sorted.end(), [](const Text& a, const Text& b) { return a.number < b.number; });
    QString out = QLatin1Char('[') + section_ + QStringLiteral("]\n");
    // Number 7 with "&Find" gives "00000007=&Find". The number is filled in first and the text
    // last, so a "%1" inside the text is not replaced.
    for (const auto& text : sorted)
        out += QStringLiteral("%1=%2\n")
                   .arg(text.number, 8, 10, QLatin1Char('0'))
                   .arg(QString::fromStdString(encodeEscapes(text.english.toStdString())));
    return out;
}

// The masks follow the paths that add() tests, so "ts*.windowTitle" is meant for a page named
// tsOptions, whose path is "tsOptions.windowTitle".
const QStringList& mainWindowIgnoreMasks()
{
    // As designed; a page's caption is its window title here.
    static const QStringList masks{
        QStringLiteral("*.appstorage*"),
        QStringLiteral("*.storage*"),
        QStringLiteral("*.store*"),
        QStringLiteral("*.version"),
        QStringLiteral("*Font.Name"),
        QStringLiteral("*GUID*"),
        QStringLiteral("*mediaplayer*.filename"),
        QStringLiteral("ts*.caption"),
        QStringLiteral("ts*.windowTitle"),
    };
    return masks;
}

}  // namespace zendrik::lang
