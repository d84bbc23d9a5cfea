/*
 * Maps between numeric language identifiers and locale names by scanning one constant table in
 * order. Going from a name to a number takes two passes, an exact match and then a match on the
 * language alone, so the order of the table decides which country stands for a language.
 * Comparisons with the table's names ignore case through foldCase.
 */
#include "base/lang/language_ids.h"

#include <algorithm>
#include <array>
#include <string>

namespace zendrik::lang {
namespace {

struct LocaleEntry {
    LangId id;
    std::string_view name;
};

// The first entry of each language is its main identifier.
constexpr auto kLocales = std::to_array<LocaleEntry>({
    {1025, "ar-SA"}, {1026, "bg-BG"}, {1027, "ca-ES"},  {2052, "zh-CN"}, {1029, "cs-CZ"},  {1030, "da-DK"},
    {1031, "de-DE"}, {1032, "el-GR"}, {1033, "en-US"},  {3082, "es-ES"}, {1034, "es-ES"},  {1035, "fi-FI"},
    {1036, "fr-FR"}, {1037, "he-IL"}, {1038, "hu-HU"},  {1039, "is-IS"}, {1040, "it-IT"},  {1041, "ja-JP"},
    {1042, "ko-KR"}, {1043, "nl-NL"}, {1044, "nb-NO"},  {1045, "pl-PL"}, {1046, "pt-BR"},  {1047, "rm-CH"},
    {1048, "ro-RO"}, {1049, "ru-RU"}, {1050, "hr-HR"},  {1051, "sk-SK"}, {1052, "sq-AL"},  {1053, "sv-SE"},
    {1054, "th-TH"}, {1055, "tr-TR"}, {1056, "ur-PK"},  {1057, "id-ID"}, {1058, "uk-UA"},  {1059, "be-BY"},
    {1060, "sl-SI"}, {1061, "et-EE"}, {1062, "lv-LV"},  {1063, "lt-LT"}, {1065, "fa-IR"},  {1066, "vi-VN"},
    {1067, "hy-AM"}, {1068, "az-AZ"}, {1069, "eu-ES"},  {1071, "mk-MK"}, {1078, "af-ZA"},  {1079, "ka-GE"},
    {1080, "fo-FO"}, {1081, "hi-IN"}, {1082, "mt-MT"},  {1086, "ms-MY"}, {1087, "kk-KZ"},  {1088, "ky-KG"},
    {1089, "sw-KE"}, {1091, "uz-UZ"}, {1092, "tt-RU"},  {1093, "bn-IN"}, {1094, "pa-IN"},  {1095, "gu-IN"},
    {1097, "ta-IN"}, {1098, "te-IN"}, {1099, "kn-IN"},  {1100, "ml-IN"}, {1102, "mr-IN"},  {1104, "mn-MN"},
    {1106, "cy-GB"}, {1107, "km-KH"}, {1108, "lo-LA"},  {1110, "gl-ES"}, {1115, "si-LK"},  {1118, "am-ET"},
    {1121, "ne-NP"}, {1122, "fy-NL"}, {1124, "fil-PH"}, {1134, "lb-LU"}, {1028, "zh-TW"},  {2055, "de-CH"},
    {2057, "en-GB"}, {2058, "es-MX"}, {2060, "fr-BE"},  {2064, "it-CH"}, {2067, "nl-BE"},  {2068, "nn-NO"},
    {2070, "pt-PT"}, {2077, "sv-FI"}, {2108, "ga-IE"},  {3076, "zh-HK"}, {3079, "de-AT"},  {3081, "en-AU"},
    {3084, "fr-CA"}, {4100, "zh-SG"}, {4103, "de-LU"},  {4105, "en-CA"}, {4108, "fr-CH"},  {5127, "de-LI"},
    {5129, "en-NZ"}, {5132, "fr-LU"}, {6153, "en-IE"},  {7177, "en-ZA"}, {11274, "es-AR"}, {16393, "en-IN"},
});

std::string_view languagePart(std::string_view name)
{
    // Without a hyphen find gives npos and substr keeps the whole name, so "de" is its own
    // language part.
    return name.substr(0, name.find('-'));
}

}  // namespace

std::optional<std::string_view> localeNameOfLanguageId(LangId id)
{
    // 3082 and 1034 both give "es-ES"; the way back gives 3082, which comes first in the table.
    const auto it = std::find_if(kLocales.begin(), kLocales.end(), [&](const LocaleEntry& e) { return e.id == id; });
    if (it == kLocales.end())
        return std::nullopt;
    return it->name;
}

LangId languageIdOfLocaleName(std::string_view name)
{
    // "de_AT.UTF-8@euro" -> "de-AT"
    std::string tag(name.substr(0, name.find_first_of(".@")));
    std::replace(tag.begin(), tag.end(), '_', '-');
    // Tested after the suffix is cut, so "C.UTF-8" counts as "C".
    if (tag == "C" || tag == "POSIX")
        return kBuiltInLanguageId;
    const auto sameText = [](std::string_view a, std::string_view b) { return foldCase(a) == foldCase(b); };
    // The exact pass has to finish first: "de-AT" gives 3079 here, but the pass below would stop
    // at "de-DE" with 1031.
    for (const auto& entry : kLocales) {
        if (sameText(entry.name, tag))
            return entry.id;
    }
    // A country the table lacks falls back to its language: "pt-AO" takes 1046 from "pt-BR". The
    // whole language part is compared, so "fil" is not taken for "fi".
    for (const auto& entry : kLocales) {
        if (sameText(languagePart(entry.name), languagePart(tag)))
            return entry.id;
    }
    return 0;
}

}  // namespace zendrik::lang
