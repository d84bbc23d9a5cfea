#pragma once
// Small helpers shared by the update pieces.

#include <filesystem>
#include <string>

namespace zendrik::update {

// The path with text appended to its last part ("zendrik.dat" + ".sig").
inline std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix)
{
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// Without blanks, tabs and line ends at either end.
inline std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace zendrik::update
