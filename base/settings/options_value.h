#pragma once
// What the program's windows need from the two option pages, as one value: the pages edit
// it, every other window reads it, and nobody reads a page's widgets. It is kept in the
// settings store under the pages' own value names.

#include "base/settings/delete_mode.h"
#include "base/settings/option_texts.h"
#include "base/settings/setting_keys.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace zendrik::settings {

class SettingsStore;

// The colour a colour value has when none is stored.
inline QColor defaultColour(SettingKey<QColor> key)
{
    return QColor::fromRgb(static_cast<QRgb>(key.info().defaultNumber));
}

struct ResultColours {
    QColor groupText = defaultColour(keys::GroupTextColour);
    QColor groupBackground = defaultColour(keys::GroupBackgroundColour);
    QColor fileText = defaultColour(keys::FileTextColour);
    QColor fileBackground = defaultColour(keys::FileBackgroundColour);
    bool operator==(const ResultColours&) const = default;
};

struct OptionsValue {
    // Window behaviour during and after a search
    bool autoUpdate = true;
    bool disableScreensaver = true;
    bool minimizeOnSearch = false;
    bool bringToFront = true;
    bool skipResultsScreen = false;
    bool playSoundWhenDone = false;
    QString soundFile;  // the sound box's text
    // Removal
    DeleteMode deleteMode = dmRecycleBin;
    QString vaultText;       // the backup folder box's text
    QByteArray vaultFolder;  // the backup folder in use, with a trailing '/'; empty when none
    bool protectLastFileInGroup = true;
    bool preservePaths = true;
    // Protected folders: the prefixes a search skips (empty while the protection is off);
    // the folders themselves are kept by the Options II page in "ProtectDirs".
    bool protectFolders = true;
    bool protectedListEnabled = true;
    std::vector<std::string> protectedPrefixes;
    ResultColours colours;

    bool operator==(const OptionsValue&) const = default;
};

// The stored options over current: a flag or colour that is missing or unreadable reads as
// its default; a text that is not stored keeps current's, like the box that shows it. The
// backup folder in use and the protected prefixes are derived by the pages and keep current's.
OptionsValue readOptions(const SettingsStore& store, OptionsValue current = {});
// Writes every stored option (not the derived ones).
void writeOptions(const OptionsValue& options, SettingsStore& store);

// The options of this run: one instance, handed to the pages (which edit it) and to every
// window that acts on an option (which reads it and may follow its changes).
class Options : public QObject {
    Q_OBJECT
public:
    explicit Options(OptionsValue initial = {}, QObject* parent = nullptr);

    const OptionsValue& value() const { return value_; }
    // Replaces the value; changed() follows only when something differs.
    void set(OptionsValue next);
    // Changes a copy of the value and sets it: options.edit([](auto& o) { o.bringToFront = true; }).
    template <typename Change>
    void edit(Change&& change)
    {
        OptionsValue next = value_;
        std::forward<Change>(change)(next);
        set(std::move(next));
    }

    // The options page publishes them after each language switch.
    const OptionTexts& texts() const { return texts_; }
    void setTexts(OptionTexts texts) { texts_ = std::move(texts); }

signals:
    void changed();

private:
    OptionsValue value_;
    OptionTexts texts_;
};

}  // namespace zendrik::settings
