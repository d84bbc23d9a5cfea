/*
 * Binds each C++ name to the row of one stored value, looked up in kSettingRows while compiling,
 * so a string that matches no row of the right kind stops the build. The type argument picks the
 * kind: bool a flag, int a ranged number, QString a text, QColor a colour. SettingsStore::value
 * and setValue take these keys and reach name, default and range through the row, so only the
 * table holds them. The strings are the names in the user's store: renaming one here and in the
 * table leaves the old value unread.
 */
#pragma once
// The typed keys of the values the option pages and the main window use by name.

#include "base/settings/settings_table.h"

#include <QColor>
#include <QString>

namespace zendrik::settings::keys {

inline constexpr auto AutoUpdate = settingKey<bool>("OPT_CheckBox_AutoUpdate_Checked");
inline constexpr auto DisableScreensaver = settingKey<bool>("OPT_CheckBox_DisableScreensaver_Checked");
inline constexpr auto MinimizeOnSearch = settingKey<bool>("OPT_CheckBox_MinimizeOnSearch_Checked");
inline constexpr auto BringToFront = settingKey<bool>("OPT_CheckBox_BringToFront_Checked");
inline constexpr auto SkipResScreen = settingKey<bool>("OPT_CheckBox_SkipResScreen_Checked");
inline constexpr auto PlaySoundWhenSearchDone = settingKey<bool>("OPT_CheckBox_PlaySoundWhenSearchDone_Checked");
inline constexpr auto SoundToPlay = settingKey<QString>("OPT_Edit_SoundToPlay_Text");
// The table defaults this flag to true and the next two to false, so an empty store reads as this
// one alone.
inline constexpr auto MoveToBin = settingKey<bool>("OPT_RadioButton_MoveToBin_Checked");
inline constexpr auto PermaDel = settingKey<bool>("OPT_RadioButton_PermaDel_Checked");
inline constexpr auto MoveToVault = settingKey<bool>("OPT_RadioButton_MoveToVault_Checked");
inline constexpr auto VaultDir = settingKey<QString>("OPT_Edit_VaultDir_Text");
inline constexpr auto ProtectLastFileInGroup = settingKey<bool>("OPT_HTMLCheckBox_ProtectLastFileInGroup_Checked");
inline constexpr auto KeepFilePathWhenMoving = settingKey<bool>("OPT_KeepFilePathWhenMoving_Checked");
inline constexpr auto IgnoredDirs = settingKey<bool>("OPT_CheckBox_IgnoredDirs_Checked");
inline constexpr auto IgnoredDirsListEnabled = settingKey<bool>("OPT_CheckList_IgnoredDirs_Enabled");
inline constexpr auto GroupTextColour = settingKey<QColor>("OPT_Color_Group_Color");
inline constexpr auto GroupBackgroundColour = settingKey<QColor>("OPT_ColorBG_Group_Color");
inline constexpr auto FileTextColour = settingKey<QColor>("OPT_Color_File_Color");
inline constexpr auto FileBackgroundColour = settingKey<QColor>("OPT_ColorBG_File_Color");
// Accepts -1 to 0xFFFF; a stored 70000 reads as the default, -1.
inline constexpr auto LanguageID = settingKey<int>("LanguageID");
inline constexpr auto UpdateServerURL = settingKey<QString>("UpdateServerURL");
inline constexpr auto WebSiteURL = settingKey<QString>("WebSiteURL");
inline constexpr auto WinMaximized = settingKey<bool>("WinMaximized");
// Top and left may be negative, but height and width start at 0, so a stored height of -5 reads as
// 0.
inline constexpr auto WinOldTop = settingKey<int>("WinOldTop");
inline constexpr auto WinOldLeft = settingKey<int>("WinOldLeft");
inline constexpr auto WinOldHeight = settingKey<int>("WinOldHeight");
inline constexpr auto WinOldWidth = settingKey<int>("WinOldWidth");
inline constexpr auto ShowCmd = settingKey<int>("ShowCmd");
inline constexpr auto Flags = settingKey<int>("Flags");
inline constexpr auto PixelsPerInch = settingKey<int>("PixelsPerInch");
inline constexpr auto MinMaxPos = settingKey<QString>("MinMaxPos");
inline constexpr auto NormPos = settingKey<QString>("NormPos");
inline constexpr auto FormVersion = settingKey<int>("FormVersion");
inline constexpr auto ProtectLastFileMenu = settingKey<bool>("OPT_Menu_ProtectlastfileinGroup_Checked");
inline constexpr auto AutoHideSingleFileGroups = settingKey<bool>("FAutoHideSingleFileGroups");

}  // namespace zendrik::settings::keys
