#pragma once
// Language files: UTF-8 text, one entry a line.
//
//   ; comment                         empty lines and lines starting with ";" are skipped
//   LANGID=1031                       parameters come before the first section
//   [$CONSTANTS]                      constant name = text
//   CONST_FileName=Dateiname
//   [MainWindow]                      a window's section: property number = text
//   00000001=&Neue Suche
//
// Lines are trimmed. In texts "\t" is a tab, "\n" a line break, "\\" a backslash
// and a backslash with two decimal digits the character with that code ("\32" keeps
// a blank at either end of a text, which trimming would otherwise drop).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zendrik::lang {

using LangId = int;

// English (United States): built in, never replaced by a file.
constexpr LangId kBuiltInLanguageId = 1033;

struct LanguageFile {
    LangId languageId = 0;  // 0 when "LANGID" is missing or not an identifier
    // Keyed by the lower-case constant name.
    std::unordered_map<std::string, std::string> constants;
    // Keyed by the lower-case section name; each maps property numbers to texts.
    std::unordered_map<std::string, std::map<int, std::string>> windows;
};

// A decimal language identifier from 1 to 65535; nothing for any other text.
std::optional<LangId> parseLanguageId(std::string_view text);

// Raise LangError "Loading translations failed.\r\nLine %d: %s" at the first unreadable line;
// readLanguageFile raises it as a LanguageFileError that names the file.
LanguageFile parseLanguageFile(std::string_view text);
LanguageFile readLanguageFile(const std::filesystem::path& file);

// What registering a file needs: the "LANGID" parameter, read without judging the rest.
std::optional<LangId> readLanguageFileId(const std::filesystem::path& file);

std::string decodeEscapes(std::string_view text);  // raises LangError with the reason
std::string encodeEscapes(std::string_view text);

// Lower-case ASCII letters: constant and section names compare without regard to case.
std::string foldCase(std::string_view name);

}  // namespace zendrik::lang
