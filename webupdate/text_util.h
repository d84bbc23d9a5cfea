#pragma once
// Small helpers shared by the update pieces.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zendrik::update {

// The path with text appended to its last part ("zendrik.dat" + ".sig").
inline std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix)
{
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// Without blanks, tabs and line ends at either end.
inline std::string_view trimmedView(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
inline std::string trimmed(const std::string& s)
{
    return std::string(trimmedView(s));
}

// Texts from outside (a server's status line, an address from the update
// information) are cut to this many bytes before they are logged or shown.
inline constexpr std::size_t ShownTextLimit = 256;

// At most Limit bytes of Text, never cut inside a UTF-8 character; a cut text ends in "...".
inline std::string shortened(std::string_view text, std::size_t limit = ShownTextLimit)
{
    if (text.size() <= limit)
        return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "...";
}

}  // namespace zendrik::update
