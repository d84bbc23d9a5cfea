/*
 * Moves the options between the settings store and an OptionsValue. Two tables pair members with
 * their keys, and reading and writing loop over the same pairs, so a new flag or colour needs only
 * a table entry. The removal mode, the sound and the backup folder text are handled on their own.
 * Options keeps a value in memory and signals when it changes.
 */
#include "base/settings/options_value.h"

#include "base/settings/settings_store.h"

namespace zendrik::settings {

namespace {

// The flags of the value, each with the stored value it is kept in.
const std::pair<bool OptionsValue::*, SettingKey<bool>> kFlags[] = {
    {&OptionsValue::autoUpdate, keys::AutoUpdate},
    {&OptionsValue::disableScreensaver, keys::DisableScreensaver},
    {&OptionsValue::minimizeOnSearch, keys::MinimizeOnSearch},
    {&OptionsValue::bringToFront, keys::BringToFront},
    {&OptionsValue::skipResultsScreen, keys::SkipResScreen},
    {&OptionsValue::playSoundWhenDone, keys::PlaySoundWhenSearchDone},
    {&OptionsValue::protectLastFileInGroup, keys::ProtectLastFileInGroup},
    {&OptionsValue::preservePaths, keys::KeepFilePathWhenMoving},
    {&OptionsValue::protectFolders, keys::IgnoredDirs},
    {&OptionsValue::protectedListEnabled, keys::IgnoredDirsListEnabled},
};

const std::pair<QColor ResultColours::*, SettingKey<QColor>> kColours[] = {
    {&ResultColours::groupText, keys::GroupTextColour},
    {&ResultColours::groupBackground, keys::GroupBackgroundColour},
    {&ResultColours::fileText, keys::FileTextColour},
    {&ResultColours::fileBackground, keys::FileBackgroundColour},
};

}  // namespace

OptionsValue readOptions(const SettingsStore& store, OptionsValue current)
{
    // Starting from the current value keeps whatever the store does not supply, such as a sound or
    // backup folder that was never saved.
    OptionsValue options = std::move(current);
    for (const auto& [member, key] : kFlags)
        options.*member = store.value(key);
    for (const auto& [member, key] : kColours)
        options.colours.*member = store.value(key);
    // Three stored flags fold into one mode: MoveToVault alone gives dmBackup, while PermaDel and
    // MoveToVault together give dmRecycleBin.
    options.deleteMode = storedDeleteMode(store.value(keys::MoveToBin), store.value(keys::PermaDel),
                                          store.value(keys::MoveToVault));
    if (store.contains(keys::SoundToPlay))
        options.soundFile = store.value(keys::SoundToPlay);
    if (store.contains(keys::VaultDir))
        options.vaultText = store.value(keys::VaultDir);
    return options;
}

void writeOptions(const OptionsValue& options, SettingsStore& store)
{
    for (const auto& [member, key] : kFlags)
        store.setValue(key, options.*member);
    for (const auto& [member, key] : kColours)
        store.setValue(key, options.colours.*member);
    // Writes the one-flag form that storedDeleteMode accepts: dmPermanent is stored as false,
    // true, false.
    store.setValue(keys::MoveToBin, options.deleteMode == dmRecycleBin);
    store.setValue(keys::PermaDel, options.deleteMode == dmPermanent);
    store.setValue(keys::MoveToVault, options.deleteMode == dmBackup);
    store.setValue(keys::SoundToPlay, options.soundFile);
    store.setValue(keys::VaultDir, options.vaultText);
}

Options::Options(OptionsValue initial, QObject* parent) : QObject(parent), value_(std::move(initial)) {}

void Options::set(OptionsValue next)
{
    // An equal value ends here without a signal, so a listener that sets the same value again
    // starts no loop.
    if (next == value_)
        return;
    value_ = std::move(next);
    emit changed();
}

}  // namespace zendrik::settings
