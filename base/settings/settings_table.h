#pragma once
// Every value the program keeps between runs: its stored name, kind, default and range,
// one row per value. Code reaches a value through a typed key looked up in this table at
// compile time (settingKey), so a misspelt name or a wrong kind does not build.

#include "base/product/product_info.h"

#include <cstddef>
#include <string_view>

class QColor;
class QString;

namespace zendrik::settings {

enum class SettingKind { Flag, Number, Text, Colour };

struct SettingRow {
    std::string_view name;
    SettingKind kind;
    long long defaultNumber = 0;     // Flag: 0 or 1; Number; Colour: 0xRRGGBB
    std::string_view defaultText{};  // Text
    long long min = 0;               // Number: the accepted range; a stored value outside
    long long max = 0;               // it reads as the default
};

constexpr SettingRow flag(std::string_view name, bool byDefault)
{
    return {name, SettingKind::Flag, byDefault ? 1 : 0};
}
constexpr SettingRow number(std::string_view name, long long byDefault, long long min, long long max)
{
    return {name, SettingKind::Number, byDefault, {}, min, max};
}
constexpr SettingRow text(std::string_view name, std::string_view byDefault = {})
{
    return {name, SettingKind::Text, 0, byDefault};
}
constexpr SettingRow colour(std::string_view name, unsigned rgb)
{
    return {name, SettingKind::Colour, rgb};
}

// Window coordinates and sizes are kept within this bound.
inline constexpr long long kCoordinateLimit = 1'000'000;

inline constexpr SettingRow kSettingRows[] = {
    // Options
    flag("OPT_CheckBox_AutoUpdate_Checked", true), flag("OPT_CheckBox_DisableScreensaver_Checked", true),
    flag("OPT_CheckBox_MinimizeOnSearch_Checked", false), flag("OPT_CheckBox_BringToFront_Checked", true),
    flag("OPT_CheckBox_SkipResScreen_Checked", false), flag("OPT_CheckBox_PlaySoundWhenSearchDone_Checked", false),
    text("OPT_Edit_SoundToPlay_Text"),  // empty: the shipped sound is chosen at first activation
    flag("OPT_RadioButton_MoveToBin_Checked", true), flag("OPT_RadioButton_PermaDel_Checked", false),
    flag("OPT_RadioButton_MoveToVault_Checked", false),
    text("OPT_Edit_VaultDir_Text"),  // empty: the default backup folder when it exists
    flag("OPT_HTMLCheckBox_ProtectLastFileInGroup_Checked", true), flag("OPT_KeepFilePathWhenMoving_Checked", true),
    // Options II
    flag("OPT_CheckBox_IgnoredDirs_Checked", true), flag("OPT_CheckList_IgnoredDirs_Enabled", true),
    colour("OPT_Color_Group_Color", 0x000000), colour("OPT_ColorBG_Group_Color", 0xD4D4D4),
    // File rows lighter than group rows, yet with the contrast of body text on white (5.7:1).
    colour("OPT_Color_File_Color", 0x666666), colour("OPT_ColorBG_File_Color", 0xFFFFFF),
    // The main window's own values
    number("LanguageID", -1, -1, 0xFFFF), flag("WinMaximized", false),
    number("WinOldTop", 0, -kCoordinateLimit, kCoordinateLimit),
    number("WinOldLeft", 0, -kCoordinateLimit, kCoordinateLimit), number("WinOldHeight", 0, 0, kCoordinateLimit),
    number("WinOldWidth", 0, 0, kCoordinateLimit),
    // The main window's placement: show state, normal bounds as "left,top,right,bottom",
    // minimised and maximised positions as "x,y,x,y"
    number("ShowCmd", 1, 0, 11), number("Flags", 0, 0, 0xFFFF), number("PixelsPerInch", 96, 1, 10000),
    text("MinMaxPos"), text("NormPos"), number("FormVersion", 0, 0, 0xFFFF),
    // The results window's menus
    flag("OPT_Menu_ProtectlastfileinGroup_Checked", true),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepNewest_Checked", true),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepOldest_Checked", false),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepwithshortestPath_Checked", true),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepwithlongestPath_Checked", false),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepwithshortestFilename_Checked", true),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepwithlongestFilename_Checked", false),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepFirst_Checked", true),
    flag("OPT_MenuItem_SmartSelectionOptions_KeepLast_Checked", false),
    flag("OPT_MenuItem_Radio_KeepFirst1_Checked", false), flag("OPT_MenuItem_Radio_KeepLast1_Checked", false),
    flag("OPT_MenuItem_Radio_KeepNewest1_Checked", true), flag("OPT_MenuItem_Radio_KeepOldest1_Checked", false),
    flag("OPT_MenuItem_Radio_ShortName1_Checked", false), flag("OPT_MenuItem_Radio_LongName1_Checked", false),
    flag("OPT_MenuItem_Radio_ShortPath1_Checked", false), flag("OPT_MenuItem_Radio_LongPath1_Checked", false),
    flag("OPT_MenuItem_Radio_none1_Checked", false), flag("OPT_MenuItem_Radio_KeepFirst2_Checked", false),
    flag("OPT_MenuItem_Radio_KeepLast2_Checked", false), flag("OPT_MenuItem_Radio_KeepNewest2_Checked", false),
    flag("OPT_MenuItem_Radio_KeepOldest2_Checked", false), flag("OPT_MenuItem_Radio_ShortName2_Checked", true),
    flag("OPT_MenuItem_Radio_LongName2_Checked", false), flag("OPT_MenuItem_Radio_ShortPath2_Checked", false),
    flag("OPT_MenuItem_Radio_LongPath2_Checked", false), flag("OPT_MenuItem_Radio_none2_Checked", false),
    flag("OPT_MenuItem_Radio_KeepFirst3_Checked", true), flag("OPT_MenuItem_Radio_KeepLast3_Checked", false),
    flag("OPT_MenuItem_Radio_KeepNewest3_Checked", false), flag("OPT_MenuItem_Radio_KeepOldest3_Checked", false),
    flag("OPT_MenuItem_Radio_ShortName3_Checked", false), flag("OPT_MenuItem_Radio_LongName3_Checked", false),
    flag("OPT_MenuItem_Radio_ShortPath3_Checked", false), flag("OPT_MenuItem_Radio_LongPath3_Checked", false),
    flag("OPT_MenuItem_Radio_none3_Checked", false), flag("OPT_MenuItem_Radio_KeepFirst4_Checked", false),
    flag("OPT_MenuItem_Radio_KeepLast4_Checked", false), flag("OPT_MenuItem_Radio_KeepNewest4_Checked", false),
    flag("OPT_MenuItem_Radio_KeepOldest4_Checked", false), flag("OPT_MenuItem_Radio_ShortName4_Checked", false),
    flag("OPT_MenuItem_Radio_LongName4_Checked", false), flag("OPT_MenuItem_Radio_ShortPath4_Checked", false),
    flag("OPT_MenuItem_Radio_LongPath4_Checked", false), flag("OPT_MenuItem_Radio_none4_Checked", true),
    // Where updates and the mail script come from; read only (an http address allows http updates)
    text("UpdateServerURL", product::kUpdateServer), text("WebSiteURL", product::kWebSite),
    flag("FAutoHideSingleFileGroups", false),  // read only; the program never writes it
};

// The kind of value a C++ type holds.
template <typename T>
struct KindOf;
template <>
struct KindOf<bool> {
    static constexpr SettingKind value = SettingKind::Flag;
};
template <>
struct KindOf<int> {
    static constexpr SettingKind value = SettingKind::Number;
};
template <>
struct KindOf<QString> {
    static constexpr SettingKind value = SettingKind::Text;
};
template <>
struct KindOf<QColor> {
    static constexpr SettingKind value = SettingKind::Colour;
};

template <typename T>
struct SettingKey {
    std::size_t row;
    const SettingRow& info() const { return kSettingRows[row]; }
};

// The row of a name, kind-checked; npos when the name or the kind does not fit.
inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
constexpr std::size_t findSettingRow(std::string_view name, SettingKind kind)
{
    for (std::size_t i = 0; i < std::size(kSettingRows); ++i) {
        if (kSettingRows[i].name == name)
            return kSettingRows[i].kind == kind ? i : kNoRow;
    }
    return kNoRow;
}

template <typename T>
consteval SettingKey<T> settingKey(std::string_view name)
{
    const auto row = findSettingRow(name, KindOf<T>::value);
    if (row == kNoRow)
        throw "no setting of this name and kind";  // a compile-time error
    return {row};
}

// For names built at run time (the results window's numbered menu items);
// std::invalid_argument when the name or the kind does not fit.
template <typename T>
SettingKey<T> findSettingKey(std::string_view name);

}  // namespace zendrik::settings
