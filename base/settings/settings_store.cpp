/*
 * Converts between what QSettings holds and the typed values callers ask for. Reading goes from
 * the key's row to the raw variant and then to the parser for the type, which gives nullopt for
 * anything it can't accept, so that value() falls back to the row's default. Writing turns the
 * value into a variant that the same parser accepts. The protected folders bypass the table and
 * live as numbered texts in a group of their own.
 */
#include "base/settings/settings_store.h"

#include <QMetaType>

#include <stdexcept>
#include <string>

namespace zendrik::settings {
namespace {

// A flag set earlier in this run can still be a bool, while one loaded from the file arrives as
// text, so both are accepted. Other text, such as "yes", gives nullopt and so the default.
std::optional<bool> readFlag(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const auto s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<int> readNumber(const QVariant& v, const SettingRow& row)
{
    // Stays false for variants of other types, which are then rejected below.
    bool ok = false;
    long long n = 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        n = v.toLongLong(&ok);
        break;
    case QMetaType::QString:
        n = v.toString().trimmed().toLongLong(&ok);
        break;
    default:
        break;
    }
    // Checked before narrowing: 4294967297 is refused here, where a cast to int first would turn
    // it into 1.
    if (!ok || n < row.min || n > row.max)
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<QString> readText(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;  // a list (an unquoted comma) or binary data
    return v.toString();
}

std::optional<QColor> readColour(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    auto colour = QColor::fromString(v.toString().trimmed());
    if (!colour.isValid())
        return std::nullopt;
    // Text such as "#80FF0000" carries an alpha; it is dropped, so this reads as opaque red.
    colour.setAlpha(255);
    return colour;
}

// Has no general body: a type needs its own specialisation here and of parse below.
template <typename T>
T defaultOf(const SettingRow& row);
template <>
bool defaultOf<bool>(const SettingRow& row)
{
    return row.defaultNumber != 0;
}
template <>
int defaultOf<int>(const SettingRow& row)
{
    return static_cast<int>(row.defaultNumber);
}
template <>
QString defaultOf<QString>(const SettingRow& row)
{
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(row.defaultText.data(), static_cast<qsizetype>(row.defaultText.size()));
}
template <>
QColor defaultOf<QColor>(const SettingRow& row)
{
    return QColor::fromRgb(static_cast<QRgb>(row.defaultNumber));
}

template <typename T>
std::optional<T> parse(const QVariant& v, const SettingRow& row);
template <>
std::optional<bool> parse<bool>(const QVariant& v, const SettingRow&)
{
    return readFlag(v);
}
template <>
std::optional<int> parse<int>(const QVariant& v, const SettingRow& row)
{
    return readNumber(v, row);
}
template <>
std::optional<QString> parse<QString>(const QVariant& v, const SettingRow&)
{
    return readText(v);
}
template <>
std::optional<QColor> parse<QColor>(const QVariant& v, const SettingRow&)
{
    return readColour(v);
}

QVariant stored(bool value)
{
    return value;
}
QVariant stored(int value)
{
    return value;
}
QVariant stored(const QString& value)
{
    return value;
}
QVariant stored(const QColor& value)
{
    // Kept as text like "#d4d4d4", since readColour accepts only strings; a bare QColor would be
    // stored in Qt's binary variant form.
    return value.name(QColor::HexRgb);
}

QString nameOf(const SettingRow& row)
{
    return QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
}

}  // namespace

template <typename T>
SettingKey<T> findSettingKey(std::string_view name)
{
    const auto row = findSettingRow(name, KindOf<T>::value);
    if (row == kNoRow)
        throw std::invalid_argument("no setting " + std::string(name) + " of that kind");
    return {row};
}

SettingsStore::SettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
                QString::fromLatin1(kApplication))
{
}

SettingsStore::SettingsStore(const QString& file) : settings_(file, QSettings::NativeFormat) {}

QVariant SettingsStore::raw(const SettingRow& row) const
{
    // After a format error every value comes back as an invalid variant, which all parsers reject,
    // so the defaults apply.
    return readable() ? settings_.value(nameOf(row)) : QVariant();
}

void SettingsStore::write(const SettingRow& row, const QVariant& value)
{
    settings_.setValue(nameOf(row), value);
}

template <typename T>
T SettingsStore::value(SettingKey<T> key) const
{
    const auto& row = key.info();
    return parse<T>(raw(row), row).value_or(defaultOf<T>(row));
}

template <typename T>
void SettingsStore::setValue(SettingKey<T> key, const T& value)
{
    write(key.info(), stored(value));
}

// The template bodies are visible only in this file, so other files link against these
// instantiations. A further type needs a line here as well as its KindOf, defaultOf, parse and
// stored.
#define ZENDRIK_SETTING_TYPE(T)                                                                                        \
    template SettingKey<T> findSettingKey<T>(std::string_view);                                                        \
    template T SettingsStore::value<T>(SettingKey<T>) const;                                                           \
    template void SettingsStore::setValue<T>(SettingKey<T>, const T&);
ZENDRIK_SETTING_TYPE(bool)
ZENDRIK_SETTING_TYPE(int)
ZENDRIK_SETTING_TYPE(QString)
ZENDRIK_SETTING_TYPE(QColor)
#undef ZENDRIK_SETTING_TYPE

std::optional<QStringList> SettingsStore::protectDirs() const
{
    const auto group = QString::fromLatin1(kProtectDirsGroup);
    // Nullopt means no choice was ever stored, and markProtectedFolders then checks every folder;
    // an empty list checks none.
    if (!readable() || !settings_.childGroups().contains(group))
        return std::nullopt;
    QStringList folders;
    for (int i = 0; i < kMaxProtectDirs; ++i) {
        const auto folder = readText(settings_.value(group + QLatin1Char('/') + QString::number(i)));
        // The first gap ends the list: with "0", "1" and "3" stored, two folders are read.
        if (!folder || folder->isEmpty())
            break;
        folders.append(*folder);
    }
    return folders;
}

bool SettingsStore::writeProtectDirs(const QStringList& folders, bool fromScratch)
{
    if (!settings_.isWritable())
        return false;
    const auto group = QString::fromLatin1(kProtectDirsGroup);
    // Without this, writing two folders over four leaves the old "2" and "3", and the next read
    // returns four.
    if (fromScratch)
        settings_.remove(group);
    settings_.beginGroup(group);
    for (int i = 0; i < folders.size(); ++i)
        settings_.setValue(QString::number(i), folders[i]);
    // A group needs a value to exist in this format: an empty "0" keeps an empty set
    // stored, which reads back as "nothing protected" rather than "no choice made yet".
    if (folders.isEmpty())
        settings_.setValue(QStringLiteral("0"), QString());
    // Must match beginGroup, or later keys would be read and written inside this group.
    settings_.endGroup();
    return true;
}

bool SettingsStore::sync()
{
    // Also takes in changes other processes made to the file; the status is read afterwards so
    // that it covers this write.
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

}  // namespace zendrik::settings
