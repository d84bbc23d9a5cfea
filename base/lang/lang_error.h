#pragma once
// The failures of the language layer: an unknown constant or an unreadable language
// file (which names the file), and a format text that does not fit its arguments.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace zendrik::lang {

class LangError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A language file that cannot be read or has a broken line; what() gives the reason.
class LanguageFileError : public LangError {
public:
    LanguageFileError(std::filesystem::path file, const std::string& reason) : LangError(reason), file_(std::move(file))
    {
    }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zendrik::lang
