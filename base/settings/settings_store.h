#pragma once
// The per-user settings store: QSettings in its native format under "Quorval" / "Zendrik"
// (on Linux ~/.config/Quorval/Zendrik.conf). Values are read and written through the typed
// keys of settings_table.h; a value that is missing, unreadable, of the wrong kind or out of
// range reads as its default.

#include "base/settings/settings_table.h"

#include <QColor>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

namespace zendrik::settings {

inline constexpr auto kOrganisation = "Quorval";
inline constexpr auto kApplication = "Zendrik";
inline constexpr auto kProtectDirsGroup = "ProtectDirs";
inline constexpr int kMaxProtectDirs = 100;  // values "0" .. "99"

class SettingsStore {
public:
    SettingsStore();                              // the user's store
    explicit SettingsStore(const QString& file);  // a store of its own, in the native format

    template <typename T>
    T value(SettingKey<T> key) const;
    template <typename T>
    void setValue(SettingKey<T> key, const T& value);
    template <typename T>
    bool contains(SettingKey<T> key) const
    {
        return readable() && settings_.contains(QString::fromLatin1(key.info().name));
    }

    // The stored protected folders: values "0", "1" ... up to "99", ending at the first
    // missing or empty one; nullopt when the group does not exist.
    std::optional<QStringList> protectDirs() const;
    // Writes the folders as "0", "1" ...; fromScratch drops the group's old values first,
    // otherwise values beyond the new ones stay as they were. False when nothing could be
    // written (the store is not writable).
    bool writeProtectDirs(const QStringList& folders, bool fromScratch);

    // Writes pending changes to disk; false when the store could not be written.
    bool sync();

    QString fileName() const { return settings_.fileName(); }

private:
    bool readable() const { return settings_.status() != QSettings::FormatError; }
    QVariant raw(const SettingRow& row) const;
    void write(const SettingRow& row, const QVariant& value);

    QSettings settings_;
};

}  // namespace zendrik::settings
